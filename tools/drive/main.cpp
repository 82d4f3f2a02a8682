// spotter-drive [--save DIR] [--assets DIR] [--seed N] [--size WxH] [SCRIPT]
//
// Runs the game without a window, one command per line, and answers each with one line of JSON.
// The game's log goes to standard error. Exit status 0, or 1 if a command failed or the game
// could not start.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/options.h"
#include "driver.h"

// Reads the options, checks the size and opens the script before it builds the driver, so a bad
// argument ends the run with status 1 without starting the game. Each command line is then trimmed
// and handed to the driver, and the driver's state is printed as the answer. A command that throws
// still gets an answer and the loop goes on, but the exit status stays 1 from then on.
int main(int argc, char** argv) {
    CLI::App cli("Plays Spotter from a script of touches and keys, without a window.");
    std::string save, script, size = "540x960";
    std::string assets = App::DefaultAssetsFolder(argv[0]).string();
    uint64_t seed = 1;
    cli.add_option("--save", save, "Folder of the save (default: a save in memory only)");
    cli.add_option("--assets", assets, "Folder of the game's assets")->capture_default_str();
    cli.add_option("--seed", seed, "Seed of the game's random numbers")->capture_default_str();
    cli.add_option("--size", size, "Screen size in pixels, WIDTHxHEIGHT")->capture_default_str();
    cli.add_option("script", script, "File of commands (default: standard input)");
    CLI11_PARSE(cli, argc, argv);

    const auto screen = App::ParseSize(size);
    if (!screen) {
        std::fprintf(stderr, "spotter-drive: --size wants WIDTHxHEIGHT, not \"%s\"\n",
                     size.c_str());
        return 1;
    }
    std::ifstream file;
    if (!script.empty()) {
        file.open(script);
        if (!file) {
            std::fprintf(stderr, "spotter-drive: can't read %s\n", script.c_str());
            return 1;
        }
    }
    std::istream& in = script.empty() ? std::cin : file;

    Core::RunOptions options;
    options.save = save;
    options.assets = assets;
    options.seed = seed;
    options.size = *screen;
    int status = 0;
    try {
        Drive::Driver driver(options);
        for (std::string line; std::getline(in, line);) {
            // Carriage return counts as blank here, so an empty line of a script with Windows line
            // ends is skipped and gets no answer.
            const size_t start = line.find_first_not_of(" \t\r");
            if (start == std::string::npos || line[start] == '#') continue;
            line = line.substr(start);
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            nlohmann::ordered_json answer;
            try {
                driver.Run(line);
                answer = driver.State();
            } catch (const std::exception& error) {
                // The state is read again after the failure, so the answer shows whatever the
                // command changed before it threw.
                answer = driver.State();
                answer["error"] = error.what();
                status = 1;
            }
            // Bytes that are not valid UTF-8 are replaced, since dump would otherwise throw on
            // them. The flush lets a program at the other end of a pipe read this answer before it
            // sends the next command.
            std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                      << std::endl;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "spotter-drive: %s\n", error.what());
        return 1;
    }
    return status;
}
