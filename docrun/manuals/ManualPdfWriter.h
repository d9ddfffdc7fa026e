#pragma once
// Writes a manual as a PDF file: a title page with the contents, then one
// page per topic, so each topic has a page number of its own.

#include "ManualSource.h"

#include <QString>

#include <map>

class ManualPdfWriter {
public:
    // The page of each topic (1-based), empty when the file could not be written.
    static std::map<int, int> Write(const ManualSource& manual, const QString& path);
};
