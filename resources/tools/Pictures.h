#pragma once
// The pictures of the graphics library, drawn at build time so that every
// identifier the program loads has a real picture of the size its control
// shows.

#include <QImage>
#include <QPoint>
#include <QString>

#include <vector>

namespace resgen {

enum class PictureKind { Bitmap, Icon, Cursor };

struct Picture {
    PictureKind kind;
    int id;
    QImage image;
    QPoint hotspot; // cursors only
};

std::vector<Picture> ToolbarGlyphs();   // tool buttons, task buttons, info button
std::vector<Picture> OutputPictures();  // I/O monitor glyphs and switching characteristics
std::vector<Picture> Scenes();          // image buttons, backgrounds, splash, about banner
std::vector<Picture> IconsAndCursors(); // status, tree and temperature icons; cursors

// Writes bitmap/<id>.png, icon/<id>.png and cursor/<id>.png (with the hot
// spot as PNG text) below folder.
bool WritePictures(const QString& folder, const std::vector<Picture>& pictures, QString& error);

} // namespace resgen
