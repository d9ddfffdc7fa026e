/*
 * Reads the README's table of methods per part of the program into a map from row text to a set of
 * method names. ReadReadmeMethods walks the text line by line. A heading opens the section named
 * "Making the simulated sensor fail", and the next heading ends the reading. Inside that section,
 * the line starting "| where |" opens the table, and the first non-table line after some rows ends
 * it. Each row's first cell is its key, and the backquoted names in the rest of the row are its
 * methods; WithSuffix widens bare suffixes from the last full name, and RowKey cuts a key down to
 * the part before its bracket.
 */
#include "ReadmeTable.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace sweep {

namespace {

std::string Trimmed(const std::string& text)
{
    // Leading spaces and tabs are cut, and trailing ones are cut along with a carriage return, so
    // lines of a file with CRLF endings still match; an all-blank text gives an empty string.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The texts between pairs of backquotes.
std::vector<std::string> Quoted(const std::string& cell)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (true) {
        // An opening backquote with no closing one ends the scan and its text is dropped: "`a` and
        // `b" gives only a.
        const auto open = cell.find('`', at);
        if (open == std::string::npos)
            break;
        const auto close = cell.find('`', open + 1);
        if (close == std::string::npos)
            break;
        out.push_back(cell.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    return out;
}

// "SetDigitalSwitchPoint1Out1" with suffix "2Out2": the name with its own
// trailing digits-and-letters part ("1Out1", as long as the suffix) replaced.
std::string WithSuffix(const std::string& full, const std::string& suffix)
{
    // A name no longer than the suffix is replaced whole. Otherwise "SetDigitalSwitchPoint1Out1"
    // (26 characters) with "2Out2" (5) keeps the first 21 characters and gives
    // "SetDigitalSwitchPoint2Out2".
    if (full.size() <= suffix.size())
        return suffix;
    return full.substr(0, full.size() - suffix.size()) + suffix;
}

} // namespace

MethodTable ReadReadmeMethods(const std::string& readmeText)
{
    MethodTable table;
    std::istringstream lines(readmeText);
    std::string line;
    bool inSection = false;
    bool inTable = false;
    while (std::getline(lines, line)) {
        if (line.rfind("#", 0) == 0) {
            // A heading after the section has begun ends the reading; before that, each heading
            // decides anew whether the section starts.
            if (inSection)
                break;
            inSection = line.find("Making the simulated sensor fail") != std::string::npos;
            continue;
        }
        if (!inSection)
            continue;
        const std::string trimmed = Trimmed(line);
        if (trimmed.rfind("| where |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable)
            continue;
        // A blank or non-table line before any row, such as a blank line under the header, is
        // skipped; once a row is stored, such a line ends the table.
        if (trimmed.empty() || trimmed[0] != '|') {
            if (!table.empty())
                break;
            continue;
        }
        if (trimmed.rfind("|---", 0) == 0)
            continue;
        // The first cell runs from after the leading '|' to the next '|'.
        const auto split = trimmed.find('|', 1);
        if (split == std::string::npos)
            continue;
        const std::string where = Trimmed(trimmed.substr(1, split - 1));
        // operator[] makes the row exist even if it yields no method, and rows with the same key
        // merge their sets.
        std::set<std::string>& methods = table[where];
        std::string last;
        for (const std::string& name : Quoted(trimmed.substr(split + 1))) {
            if (name.find('-') != std::string::npos || name.empty())
                continue;
            // A name starting with a digit is a suffix of the last full name:
            // `SetDigitalSwitchPoint1Out1`, `2Out1` yields both Point1Out1 and Point2Out1 names. A
            // suffix with no full name before it in the row is stored as it stands and becomes the
            // base for the next one.
            if (std::isdigit(static_cast<unsigned char>(name[0])) && !last.empty()) {
                methods.insert(WithSuffix(last, name));
                continue;
            }
            methods.insert(name);
            last = name;
        }
    }
    return table;
}

std::string RowKey(const std::string& where)
{
    // Only the first " (" counts; a key without one comes back unchanged.
    const auto bracket = where.find(" (");
    return bracket == std::string::npos ? where : where.substr(0, bracket);
}

} // namespace sweep
