/*
 * Checks the product calls of the sensor library against a simulated sensor that starts with
 * "Default" in slot 0, active, and "Boxes" in slot 1. The product list is read by building it,
 * asking its size, reading and advancing per entry, and freeing it. The tests cover activation,
 * rename, copy and delete, their refusal codes, and file transfers. Each result is checked both
 * through the library and in the simulator's own product table.
 */
#include "SimFixture.h"

#include "VqsResultCodes.h"

#include <QFile>

#include <map>

using sensorsim::VqsMethod;

class VqsProductTest : public SimFixture {
protected:
    // Walks the product list into a map keyed by slot and frees the list whatever happened. A
    // stopAfter of -1 never equals an index, so the default walks the whole list; another value
    // stops after that many entries.
    std::map<int, std::string> ReadList(int* active, int stopAfter = -1)
    {
        std::map<int, std::string> products;
        EXPECT_EQ(GetProductList(active), 0);
        int count = 0;
        EXPECT_EQ(ProductListGetSize(&count), 0);
        for (int i = 0; i < count && i != stopAfter; ++i) {
            char name[256] = {};
            int slot = -1;
            EXPECT_EQ(ProductListGetCurrentData(name, &slot), 0);
            products[slot] = name;
            EXPECT_EQ(ProductListNextProduct(), 0);
        }
        EXPECT_EQ(ProductListFreeMem(), 0);
        return products;
    }

    // Returns the whole file. An EXPECT marks a failed open, after which the data read is empty.
    QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
};

TEST_F(VqsProductTest, ListWalkReportsEveryProductAndTheActiveSlot)
{
    int active = -5;
    const auto products = ReadList(&active);
    EXPECT_EQ(active, 0);
    EXPECT_EQ(products, (std::map<int, std::string>{{0, "Default"}, {1, "Boxes"}}));
}

TEST_F(VqsProductTest, EarlyStopThenFreeLeavesTheNextWalkWhole)
{
    int active = 0;
    // Stopping after one entry still frees the list, so reading the current entry afterwards is
    // refused and a fresh walk sees both products again.
    EXPECT_EQ(ReadList(&active, 1).size(), 1u);
    char name[256] = {};
    int slot = 0;
    EXPECT_EQ(ProductListGetCurrentData(name, &slot), vqs::kInvalidArgument) << "released";
    EXPECT_EQ(ReadList(&active).size(), 2u);
}

TEST_F(VqsProductTest, WalkPastTheEndIsAnError)
{
    int active = 0;
    ASSERT_EQ(GetProductList(&active), 0);
    // Two advances move past the two products; from then on reading and advancing are refused, but
    // freeing still succeeds.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(ProductListNextProduct(), 0);
    char name[256] = {};
    int slot = 0;
    EXPECT_EQ(ProductListGetCurrentData(name, &slot), vqs::kInvalidArgument);
    EXPECT_EQ(ProductListNextProduct(), vqs::kInvalidArgument);
    EXPECT_EQ(ProductListFreeMem(), 0);
}

TEST_F(VqsProductTest, ActivateRenameCopyDelete)
{
    ASSERT_EQ(SetProduct(1, "Boxes"), 0);
    int number = -1;
    char name[128] = {};
    ASSERT_EQ(GetActiveProduct(&number, name), 0);
    EXPECT_EQ(number, 1);
    EXPECT_STREQ(name, "Boxes");

    ASSERT_EQ(RenamePrduct(1, "Boxes", "Crates"), 0);
    ASSERT_EQ(CopyProduct(1, "Crates", 5, "Crates copy"), 0);
    // Deleting the inactive Default leaves the renamed product active in slot 1.
    ASSERT_EQ(DeleteProduct(0, "Default"), 0);
    int active = -1;
    EXPECT_EQ(ReadList(&active), (std::map<int, std::string>{{1, "Crates"}, {5, "Crates copy"}}));
    EXPECT_EQ(active, 1);

    // Deleting the active product leaves no product active, reported as number -1 with an empty
    // name.
    ASSERT_EQ(DeleteProduct(1, "Crates"), 0);
    ASSERT_EQ(GetActiveProduct(&number, name), 0);
    EXPECT_EQ(number, -1);
    EXPECT_STREQ(name, "");
}

TEST_F(VqsProductTest, ActivatingAFreeSlotInEditModeTwoCreatesTheProduct)
{
    int mode = 2;
    ASSERT_EQ(SetEditMode(&mode), 0);
    // Edit mode 2 lets activation of a free slot create a product, but only under a name no other
    // slot holds; the refused attempt leaves slot 4 free.
    EXPECT_EQ(SetProduct(4, "Boxes"), vqs::kNameInUse) << "a name the sensor holds";
    EXPECT_TRUE(sensor->State().products[4].IsFree());
    ASSERT_EQ(SetProduct(4, "Fresh"), 0);
    EXPECT_EQ(sensor->State().products[4].name, "Fresh");
    EXPECT_EQ(sensor->State().activeSlot, 4);
    int active = -1;
    EXPECT_EQ(ReadList(&active).size(), 3u);
}

TEST_F(VqsProductTest, RefusedProductOperations)
{
    struct Case {
        const char* what;
        int code;
        int expected;
    };
    // Each call runs while the array is built, in the order written, so every case sees the two
    // starting products because all of them are refused.
    const Case cases[] = {
        {"activate a free slot", SetProduct(4, "Nothing"), vqs::kSlotEmpty},
        {"activate under another name", SetProduct(1, "Default"), vqs::kNameMismatch},
        {"slot beyond the sensor", SetProduct(16, "Default"), vqs::kSlotOutOfRange},
        {"rename to a used name", RenamePrduct(1, "Boxes", "Default"), vqs::kNameInUse},
        {"copy onto a used slot", CopyProduct(0, "Default", 1, "New"), vqs::kSlotInUse},
        {"copy with an empty name", CopyProduct(0, "Default", 3, ""), vqs::kInvalidName},
        {"delete a free slot", DeleteProduct(9, "X"), vqs::kSlotEmpty},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, c.expected) << c.what;
    int active = 0;
    EXPECT_EQ(ReadList(&active).size(), 2u);
}

// Paths are handed over in the local file-name encoding, whatever their folders are called.
TEST_F(VqsProductTest, DownloadedProductUploadsAndDownloadsByteIdentical)
{
    ASSERT_EQ(SetProduct(1, "Boxes"), 0);
    ASSERT_EQ(SetProgram(6), 0);
    // The folder names cover plain ASCII, Cyrillic and an accented Latin name, and the second file
    // name is accented too.
    for (const QString& name : {QStringLiteral("products"), QStringLiteral("Продукты"), QStringLiteral("caf\u00e9")}) {
        const QString folder = testsupport::FreshFolder(name);
        const QString first = folder + QStringLiteral("/boxes.vqp");
        const QString second = folder + QStringLiteral("/\u00e9t\u00e9.vqp");
        ASSERT_EQ(DownloadProduct("Boxes", 1, QFile::encodeName(first).constData()), 0) << name.toStdString();
        // Uploading the downloaded file to slot 7 under a new name carries its program 6 with it.
        ASSERT_EQ(UploadProduct("Boxes again", 7, QFile::encodeName(first).constData()), 0) << name.toStdString();
        EXPECT_EQ(sensor->State().products[7].program, 6);
        ASSERT_EQ(DownloadProduct("Boxes again", 7, QFile::encodeName(second).constData()), 0) << name.toStdString();
        // A second download of the uploaded product must give the same bytes as the first, and
        // they must not be empty.
        EXPECT_EQ(ReadFile(first), ReadFile(second)) << name.toStdString();
        EXPECT_FALSE(ReadFile(first).isEmpty()) << name.toStdString();
    }
}

TEST_F(VqsProductTest, TransferErrors)
{
    const QString folder = testsupport::FreshFolder("bad-products");
    const QByteArray missing = (folder + "/missing.vqp").toLatin1();
    // A path that does not exist gives a file error, while a file that exists but holds no product
    // gives a separate code and creates nothing.
    EXPECT_EQ(UploadProduct("New", 4, missing.constData()), vqs::kFileError);
    QFile junk(folder + "/junk.vqp");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is no product");
    junk.close();
    EXPECT_EQ(UploadProduct("New", 4, (folder + "/junk.vqp").toLatin1().constData()), vqs::kInvalidProductFile);
    EXPECT_TRUE(sensor->State().products[4].IsFree());
    const QByteArray unwritable = (folder + "/no/such/folder/p.vqp").toLatin1();
    // A folder that does not exist gives a file error, and an empty slot is refused before any
    // file is written.
    EXPECT_EQ(DownloadProduct("Default", 0, unwritable.constData()), vqs::kFileError);
    EXPECT_EQ(DownloadProduct("Default", 3, (folder + "/x.vqp").toLatin1().constData()), vqs::kSlotEmpty);
    EXPECT_FALSE(QFile::exists(folder + "/x.vqp"));
}
