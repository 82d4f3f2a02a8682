/*
 * Builds table rows as plain strings and passes lines and commands on to Console. The PrintTable
 * functions only pair their texts with column sizes; TableRow or TableTitles makes the string, and
 * Print hands it to Console::WriteLine. Widths are counted in bytes, so columns line up on screen
 * only where each character is one byte and equally wide.
 */
#include "devtools/console_utility.h"

#include <utility>

#include "devtools/console.h"

namespace DeveloperConsole::ConsoleUtility {
namespace {

constexpr std::string_view kSeparator = " | ";
constexpr std::string_view kTitleGap = "   ";  // as wide as the separator

}  // namespace

void Print(const std::string& line) {
    Console::WriteLine(line);
}

void RegisterCommand(const std::string& name, const std::string& description, Backend::Owner owner,
                     Backend::CommandCallback callback) {
    Console::AddCommand(name, description, owner, std::move(callback));
}

// {"ab", "cdef"} with sizes {4, 3} gives " | ab   | cde | ": the first text is padded by two
// blanks, the second loses its last letter.
std::string TableRow(std::initializer_list<std::string_view> columns,
                     std::initializer_list<size_t> columnSizes) {
    std::string row;
    auto size = columnSizes.begin();
    for (std::string_view text : columns) {
        // A column without a size takes its text's own length, so it is neither cut nor padded;
        // sizes beyond the columns are ignored.
        const size_t width = size == columnSizes.end() ? text.size() : *size++;
        const std::string_view cut = text.substr(0, width);
        row += kSeparator;
        row += cut;
        // `cut` is never longer than `width`, so the subtraction cannot wrap round.
        row.append(width - cut.size(), ' ');
    }
    row += kSeparator;
    return row;
}

std::string TableTitles(std::initializer_list<std::string_view> titles,
                        std::initializer_list<size_t> columnSizes) {
    // The gap stands wherever TableRow puts its separator, before the first column as well as
    // after each one.
    std::string row(kTitleGap);
    auto size = columnSizes.begin();
    for (std::string_view title : titles) {
        const size_t width = size == columnSizes.end() ? title.size() : *size++;
        const std::string_view cut = title.substr(0, width);
        // The blanks left over are halved: "ab" in a column of 6 gets 2 before and 2 after.
        const size_t margin = (width - cut.size()) / 2;
        row.append(margin, ' ');
        row += cut;
        row.append(margin, ' ');
        row += kTitleGap;
    }
    return row;
}

// Both columns share one size; the IndividualSize variants take one for each column.
void PrintTableRow(std::string_view a, std::string_view b, size_t columnSize) {
    Print(TableRow({a, b}, {columnSize, columnSize}));
}

void PrintTableRow(std::string_view a, std::string_view b, std::string_view c, size_t columnSize) {
    Print(TableRow({a, b, c}, {columnSize, columnSize, columnSize}));
}

void PrintTableRowIndividualSize(std::string_view a, std::string_view b, size_t columnSizeA,
                                 size_t columnSizeB) {
    Print(TableRow({a, b}, {columnSizeA, columnSizeB}));
}

void PrintTableRowIndividualSize(std::string_view a, std::string_view b, std::string_view c,
                                 size_t columnSizeA, size_t columnSizeB, size_t columnSizeC) {
    Print(TableRow({a, b, c}, {columnSizeA, columnSizeB, columnSizeC}));
}

void PrintTableTitles(std::string_view aTitle, std::string_view bTitle, size_t columnSize) {
    Print(TableTitles({aTitle, bTitle}, {columnSize, columnSize}));
}

void PrintTableTitles(std::string_view aTitle, std::string_view bTitle, std::string_view cTitle,
                      size_t columnSize) {
    Print(TableTitles({aTitle, bTitle, cTitle}, {columnSize, columnSize, columnSize}));
}

void PrintTableTitlesIndividualSize(std::string_view aTitle, std::string_view bTitle,
                                    size_t columnSizeA, size_t columnSizeB) {
    Print(TableTitles({aTitle, bTitle}, {columnSizeA, columnSizeB}));
}

void PrintTableTitlesIndividualSize(std::string_view aTitle, std::string_view bTitle,
                                    std::string_view cTitle, size_t columnSizeA, size_t columnSizeB,
                                    size_t columnSizeC) {
    Print(TableTitles({aTitle, bTitle, cTitle}, {columnSizeA, columnSizeB, columnSizeC}));
}

}  // namespace DeveloperConsole::ConsoleUtility
