#pragma once
// One row of the help table: the manual of a language and the reader page of
// each chapter ID.

#include <QString>

#include <array>
#include <cstdint>

constexpr int kLanguageRows = 32;
constexpr int kChapterIds = 255; // chapter IDs 0..254

struct T_LANGUAGE {
    // The manual's file name inside the documentation folder; empty: no manual.
    QString DocFile;
    // Entry c: the page handed to the reader for chapter ID c (0 when not given).
    std::array<std::int32_t, kChapterIds> ChapterTarget{};
};

using LanguageTable = std::array<T_LANGUAGE, kLanguageRows>;
