#pragma once
// The README's table of what each part of the programs calls, read from the
// file the user reads: one entry per row, its methods as a set. Entries in
// backquotes that hold a '-' are control lines of the simulated sensor
// ("stall-pictures"), not methods; a bare suffix ("2Out1") stands for the
// name before it with that suffix in place of its own.

#include <map>
#include <set>
#include <string>

namespace sweep {

// Row ("connect", "live pictures (Monitor, 2D, 3D)", ...) -> its methods.
using MethodTable = std::map<std::string, std::set<std::string>>;

// The rows of the table under the heading "Making the simulated sensor
// fail"; empty when the file has no such table.
MethodTable ReadReadmeMethods(const std::string& readmeText);

// "live pictures (Monitor, 2D, 3D)" -> "live pictures".
std::string RowKey(const std::string& where);

} // namespace sweep
