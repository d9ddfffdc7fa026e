#pragma once
// Writes the help table "ResTbl.dlt" for the manuals the build makes: two
// header lines, then per language its row index, the manual's file name and
// the page of every chapter ID from 1 up to the highest topic of any manual
// (0 where a manual has no page for it).

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

struct HelpTableRow {
    int row = 0;
    QString docFile;
    std::map<int, int> pages; // chapter ID -> page
};

namespace helptablewriter {

QByteArray Format(const std::vector<HelpTableRow>& rows);

} // namespace helptablewriter
