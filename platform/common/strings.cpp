/*
 * Small string helpers for concatenation, integer formatting and parsing, splitting on a
 * separator, and trimming. Whitespace here means any byte up to 32, so control characters are also
 * skipped and trimmed.
 */
#include <climits>
#include <cstdint>

#include "platform/platform.h"

std::string StringConcat(const std::string& a, const std::string& b) { return a + b; }

std::string StringFromInt(int value) { return std::to_string(value); }

namespace {

// Accepts hex letters in either case, then rejects any digit not below base, so '2' ends a binary
// number and 'a' ends a decimal one.
int DigitValue(unsigned char c, int base) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else return -1;
    return v < base ? v : -1;
}

}  // namespace

// Parses an optional sign, an optional '$' (hex) or '%' (binary) prefix and then digits, stopping
// at the first byte that isn't a digit; no digits gives 0. So "  -12abc" gives -12, "$ff" gives
// 255, "%101" gives 5, and "99999999999" gives INT_MAX.
int StringToInt(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && static_cast<unsigned char>(text[i]) <= 32) i++;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    if (i < n && text[i] == '$') base = 16, i++;
    else if (i < n && text[i] == '%') base = 2, i++;
    // The magnitude is capped just past the int range, so long inputs can't overflow it.
    const int64_t cap = static_cast<int64_t>(INT_MAX) + 1;
    int64_t magnitude = 0;
    for (int d; i < n && (d = DigitValue(static_cast<unsigned char>(text[i]), base)) >= 0; i++) {
        magnitude = magnitude * base + d;
        if (magnitude > cap) magnitude = cap;
    }
    if (negative) return static_cast<int>(-magnitude);  // -cap is INT_MIN
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

// Splits on every occurrence. Neighbouring separators give empty pieces, and the result always has
// at least one piece: "a,,b" on "," gives "a", "", "b", and "" gives one empty piece.
std::vector<std::string> StringSplit(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size())
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) begin++;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) end--;
    return text.substr(begin, end - begin);
}
