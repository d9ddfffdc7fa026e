// The text export of one picture: 50 lines (one per picture row) of 64
// values, each "%.8f;" with a decimal comma.

#include "f2DView.h"

#include "DialogService.h"
#include "ResultCodes.h"
#include "cMisc.h"
#include "cRessource.h"
#include "fMain.h"

#include <QToolButton>

#include <cstdio>

namespace {

constexpr int kTextTitle = 3303;
constexpr int kTextFilter = 3304;
constexpr int kTextExtension = 3305;

// "%.8f" as the German number format writes it: the decimal comma, no grouping.
QByteArray GermanFixed8(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.8f", static_cast<double>(value));
    QByteArray bytes(text);
    bytes.replace('.', ',');
    return bytes;
}

} // namespace

int Viz2DView::ExportImageValues()
{
    VizMain* main = Main();
    const PictureBuffer& values = main->ctrlBtnVisIntensity->isChecked() ? IntensityBuffer : DistanceBuffer;
    platform::FileDialogRequest request;
    request.save = true;
    request.owner = main;
    if (const cRessource* language = main->LanguageRes) {
        request.caption = language->GetLanguageText(kTextTitle);
        request.filter = language->GetLanguageText(kTextFilter);
        request.extension = language->GetLanguageText(kTextExtension);
    }
    const QString fileName = platform::Dialogs().ChooseFile(request);
    if (fileName.isEmpty())
        return -1;
    QByteArray text;
    text.reserve(50 * 64 * 14);
    for (int row = 0; row < 50; ++row) {
        for (int column = 0; column < 64; ++column) {
            text += GermanFixed8(values[static_cast<std::size_t>(row * 64 + column)]);
            text += ';';
        }
        text += '\n';
    }
    return WriteWholeFile(fileName, text) == 0 ? 0 : kResultFileNotWritten;
}
