#include "fBookmark.h"

VizBookmark::VizBookmark(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cfBookmark"));
}

int VizBookmark::SaveBookmark(const T_Bookmark& record, bool confirmOverwrite)
{
    return Store ? Store(record, confirmOverwrite) : -1;
}
