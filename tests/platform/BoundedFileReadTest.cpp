// Whole files read within a limit, refused above it.

#include "BoundedFileRead.h"
#include "TestEnvironment.h"

#include <QDir>

#include <optional>

#include <gtest/gtest.h>

namespace {

using platform::FileReadResult;

// The folder made here gives the "a folder" case a path that exists but is a directory, which must
// come back as Unreadable and not as Missing.
TEST(BoundedFileRead, ReadsAFileUpToTheLimitAndRefusesOthersUnread)
{
    const QString folder = testsupport::FreshFolder(QStringLiteral("bounded"));
    constexpr qint64 kLimit = 64;
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("a folder")));
    struct Case {
        const char* name;
        std::optional<QByteArray> content; // none: no such file
        FileReadResult result;
    };
    const Case cases[] = {
        {"empty", QByteArray(), FileReadResult::Ok},
        {"at the limit", QByteArray(kLimit, 'x'), FileReadResult::Ok},
        {"one byte more", QByteArray(kLimit + 1, 'x'), FileReadResult::TooLarge},
        {"missing", std::nullopt, FileReadResult::Missing},
        {"a folder", std::nullopt, FileReadResult::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own file name, so "missing" finds nothing at its path and "a folder"
        // finds the directory made above.
        const QString path = QDir(folder).filePath(QString::fromLatin1(c.name));
        if (c.content) {
            ASSERT_TRUE(testsupport::WriteFileBytes(path, *c.content));
        }
        // The bytes start out non-empty so that a refused read is seen to clear them; with kLimit
        // 64, 65 bytes is TooLarge and must leave bytes empty and a problem text.
        QByteArray bytes = "left from before";
        QString problem;
        EXPECT_EQ(platform::ReadBoundedFile(path, kLimit, bytes, &problem), c.result);
        if (c.result == FileReadResult::Ok) {
            EXPECT_EQ(bytes, *c.content);
            EXPECT_TRUE(problem.isEmpty());
        } else {
            EXPECT_TRUE(bytes.isEmpty());
            EXPECT_FALSE(problem.isEmpty());
        }
    }
}

} // namespace
