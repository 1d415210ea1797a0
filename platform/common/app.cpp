/*
 * Keeps the application's title and directory strings and prints text lines to standard output.
 */
#include <cstdio>

#include "platform/platform.h"

std::string applicationTitle;
std::string applicationDirectory;

void PrintLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
