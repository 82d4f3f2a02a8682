#pragma once
// Helpers for developers who print to the scene's console: a line, a command of their own, and
// tables laid out in fixed-width columns. Each does nothing without a console.

#include <initializer_list>
#include <string>
#include <string_view>

#include "devtools/console_backend.h"

namespace DeveloperConsole::ConsoleUtility {

void Print(const std::string& line);
void RegisterCommand(const std::string& name, const std::string& description, Backend::Owner owner,
                     Backend::CommandCallback callback);

// One row: " | " before each column, its text cut or padded with blanks to the column's width,
// and a closing " | ".
std::string TableRow(std::initializer_list<std::string_view> columns,
                     std::initializer_list<size_t> columnSizes);
// A title row that lines up with the rows: each title cut to its column and centred in it.
std::string TableTitles(std::initializer_list<std::string_view> titles,
                        std::initializer_list<size_t> columnSizes);

void PrintTableRow(std::string_view a, std::string_view b, size_t columnSize);
void PrintTableRow(std::string_view a, std::string_view b, std::string_view c, size_t columnSize);
void PrintTableRowIndividualSize(std::string_view a, std::string_view b, size_t columnSizeA,
                                 size_t columnSizeB);
void PrintTableRowIndividualSize(std::string_view a, std::string_view b, std::string_view c,
                                 size_t columnSizeA, size_t columnSizeB, size_t columnSizeC);
void PrintTableTitles(std::string_view aTitle, std::string_view bTitle, size_t columnSize);
void PrintTableTitles(std::string_view aTitle, std::string_view bTitle, std::string_view cTitle,
                      size_t columnSize);
void PrintTableTitlesIndividualSize(std::string_view aTitle, std::string_view bTitle,
                                    size_t columnSizeA, size_t columnSizeB);
void PrintTableTitlesIndividualSize(std::string_view aTitle, std::string_view bTitle,
                                    std::string_view cTitle, size_t columnSizeA, size_t columnSizeB,
                                    size_t columnSizeC);

}  // namespace DeveloperConsole::ConsoleUtility
