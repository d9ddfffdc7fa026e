#pragma once
// The records the main window fills from the default library at start and
// hands to the registry store.

#include <QString>

#include <array>

// The twenty application definitions, by entry:
//  0 program title (default text 20021)       1 version text "major.minor"
//  2 build number, four digits                3 default text 20000 (first work folder level)
//  4 message-box caption (default text 20010) 5 default text 20051
//  6 graphics library file name (20054 + ".dll")
//  7 CommTimeout default (20065)              8 VideoTimeout default (20066)
//  9 default language identifier (20067)
// 10 to 14 default texts 20300 to 20304       15 default text 20306
// 16 default text 20305                       17 to 19 default texts 20307 to 20309
using T_ProgAppDefs = std::array<QString, 20>;

// The seven default colours, by entry: 0 ExamPix (20200), 1 InvMaxDistPix
// (20201), 2 InvMaxIntensPix (20202), 3 InvMinDistPix (20203), 4 InvMinIntensPix
// (20204), 5 InvPerspPix (20205), 6 MonModeGridCol (20102).
using T_DefaultGrafics = std::array<QString, 7>;
