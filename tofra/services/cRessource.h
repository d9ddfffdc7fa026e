#pragma once
// One resource library, loaded as a data file: a Qt binary resource file that
// holds a string table and pictures, registered under a root of its own and
// never run as code. The layout inside a library:
//   /strings.tsv          one text a line: identifier, a tab, the text
//                         (\n, \t and \\ escaped)
//   /bitmap/<id>.png      bitmaps
//   /icon/<id>.png        icons
//   /cursor/<id>.png      cursors; the PNG text keys "HotspotX" and
//                         "HotspotY" give the hot spot
// Identifiers are 16-bit: a negative result code is stored under 65536 + code.
//
// Every text of the program is looked up by identifier, and every identifier
// that the code uses must be in the libraries. A test scans the sources of
// tofra/ and fails when one is missing, so write each lookup in a form it
// finds, with the identifier as a literal:
//   GetLanguageText(3600)      a text of the language libraries (English, German)
//   GetResultText(-14000)      the text of a result code (language libraries)
//   GetDefaultText(20010)      a value of the default library "VQScmndef.dll"
//   GetBitmap(4140, ...)       GetIcon(4100, ...)       GetCursor(4260, ...)
//                              pictures of the graphics library
// or name the identifier in a constant whose name says its library:
//   constexpr int kText...        = 3600;     a language text
//   constexpr int kDefaultText... = 20010;    a default-library text
//   constexpr int kBitmap... / kIcon... / kCursor... = 4140;
// A result code raised as a literal (return -19020; ShowError(-19020)) needs
// its text too; the test finds those forms as well. GetString(id) stays for
// lookups whose identifier is computed (language names 1 to 254, tables).

#include "ResultCodes.h"

#include <QByteArray>
#include <QCursor>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <memory>
#include <vector>

class cRessource {
public:
    // Loads libraryFolder + fileName. An empty libraryFolder stands for the
    // folder "lib/" beside the program file, for the time before the main
    // window knows its library folder. failed (may be null) := whether the
    // load failed; a failed library answers every lookup with the empty text
    // or its failure code.
    cRessource(const QString& fileName, bool* failed, const QString& libraryFolder = QString());
    virtual ~cRessource();

    cRessource(const cRessource&) = delete;
    cRessource& operator=(const cRessource&) = delete;

    bool IsLoaded() const { return !m_root.isEmpty(); }
    QString FilePath() const { return m_filePath; }

    // The text, as a 1024-byte buffer of the 8-bit code page holds it (at most
    // 1023 characters); the empty text when it is missing. Safe from every
    // thread: the table is only read after loading.
    QString GetString(int id) const;
    QString GetLanguageText(int id) const { return GetString(id); }
    QString GetDefaultText(int id) const { return GetString(id); }
    QString GetResultText(int code) const { return GetString(CodeTextId(code)); }

    // 0, or -10070 / -10071 / -10072 when the picture is missing. GUI thread.
    int GetBitmap(int id, QPixmap& bitmap) const;
    int GetIcon(int id, QIcon& icon) const;
    int GetCursor(int id, QCursor& cursor) const;

    enum class PictureKind { Bitmap, Icon, Cursor };
    struct PictureRequest {
        PictureKind kind;
        int id;
    };
    // Starts decoding the pictures side by side on the PC's cores (decoding
    // is a large part of the program's start) and returns at once, so that
    // the start goes on meanwhile; the next Get call waits for the decoding
    // and then only hands its picture over. GUI thread.
    void PreloadPictures(const std::vector<PictureRequest>& pictures);

    // The folder "lib/" beside the program file, with a trailing separator.
    static QString ProgramLibraryFolder();

    static constexpr int kMaxTextLength = 1023;

private:
    QString PicturePath(PictureKind kind, int id) const;
    // The decoded picture: the preloaded one (taken), else read now.
    QImage TakePicture(PictureKind kind, int id) const;
    // Waits for a running preload and keeps what it decoded.
    void FinishPreload() const;
    void LoadStrings();

    QString m_filePath;
    QByteArray m_bytes; // the registered library
    QString m_root; // the registered root, empty when loading failed
    QHash<quint16, QString> m_strings;
    mutable QHash<quint32, QImage> m_preloaded; // by kind and number
    struct RunningPreload;
    mutable std::unique_ptr<RunningPreload> m_running;
};
