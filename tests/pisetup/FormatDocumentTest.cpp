// The format definition document on its own: what the builder writes for a
// selection, and what the reader takes from a document.

#include "FormatAttributes.h"
#include "FormatDocument.h"
#include "FormatDocumentBuilder.h"
#include "FormatDocumentReader.h"
#include "FormatElementNames.h"
#include "FormatExampleDocument.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

using namespace pisetup::format;

// Defined with the editor probe; lets gtest show QString values as quoted text in failure
// messages.
void PrintTo(const QString& text, std::ostream* out);

namespace {

// Starts from FormatSelection::empty() and sets each named element true; names not listed keep
// what empty() gives them. The two ints are picture codes: in the cases below, grey 1 with
// distance 0 builds the example document, 5 writes FLOAT_GREY, 2 writes PNG_DIST, 4 writes
// CSV_DIST, and 0 writes no picture.
FormatSelection Select(const QStringList& names, int grey = 0, int distance = 0, QString start = {},
                       QString stop = {}, QString separator = {})
{
    FormatSelection selection = FormatSelection::empty();
    for (const QString& name : names)
        selection.elements[name] = true;
    selection.images[GreyImage] = grey;
    selection.images[DistanceImage] = distance;
    selection.startString = std::move(start);
    selection.stopString = std::move(stop);
    selection.separatorString = std::move(separator);
    return selection;
}

// The ten value names in the order the builder writes them. Coordinates are the four region
// bounds, which the builder writes as a group even when only roileft is selected.
const QStringList AllValues{"procval", "procvalmin", "procvalmax", "config_id", "roicnt",
                            "roiprocval", "roileft", "roiright", "roitop", "roibottom"};
const QStringList Coordinates{"roileft", "roiright", "roitop", "roibottom"};

// binary defaults to false, so every table case builds the ASCII encoding.
QString Build(const FormatSelection& selection, const NumberAttributes& attributes, bool binary = false)
{
    return FormatDocumentBuilder(selection, attributes, binary).build();
}

// Every line the builder writes ends in LF, the last one included, so the expected text gets a
// trailing LF.
QString Lines(const QStringList& lines)
{
    return lines.join('\n') + '\n';
}

// Expected attribute texts: Ascii10 goes on the measured values and Ascii3 on roicnt. In binary
// mode Binary4 goes on the values and Binary1 on the coordinates. ASCII coordinates carry only
// width 2 and fill 0.
const QString Declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)";
const QString Ascii10 = R"(width="10" fill="0" precision="3" displayformat="fixed" decimalseparator=",")";
const QString Ascii3 = R"(width="3" fill="0" precision="3" displayformat="fixed" decimalseparator=",")";
const QString Binary4 = R"(binary="unsigned" size="4" scale="1")";
const QString Binary1 = R"(binary="unsigned" size="1" scale="1")";

} // namespace

TEST(FormatDocumentWriting, TheAsciiExampleIsWrittenByteForByte)
{
    // Compared as UTF-8 bytes, so any difference in declaration, indentation or line ends fails.
    const QString written = Build(Select(AllValues, 1, 0, "star", "stop", ";"), asciiAttributes());
    EXPECT_EQ(written.toUtf8(), QByteArray(pisetuptest::ExampleDocument));
}

TEST(FormatDocumentWriting, BinaryEncodingCarriesSizesOnEveryNumberElement)
{
    // In binary a separator follows each top-level value and roiprocval, but the four coordinates
    // share one separator after roibottom.
    const QString expected = Lines({
        Declaration,
        "<KLPXFormatString>",
        "    <format>",
        R"(        <text type="start">star</text>)",
        "        <procval " + Binary4 + "/>",
        R"(        <text type="delim">;</text>)",
        "        <procvalmin " + Binary4 + "/>",
        R"(        <text type="delim">;</text>)",
        "        <procvalmax " + Binary4 + "/>",
        R"(        <text type="delim">;</text>)",
        "        <config_id " + Binary4 + "/>",
        R"(        <text type="delim">;</text>)",
        "        <roicnt " + Binary4 + "/>",
        R"(        <text type="delim">;</text>)",
        "        <roilist>",
        "            <roiprocval " + Binary4 + "/>",
        R"(            <text type="delim">;</text>)",
        "            <roileft " + Binary1 + "/>",
        "            <roiright " + Binary1 + "/>",
        "            <roitop " + Binary1 + "/>",
        "            <roibottom " + Binary1 + "/>",
        R"(            <text type="delim">;</text>)",
        "        </roilist>",
        R"(        <text type="stop">stop</text>)",
        "    </format>",
        "</KLPXFormatString>",
    });
    // The editor deactivates both pictures in binary mode; the selection here
    // holds none, as it would there.
    EXPECT_EQ(Build(Select(AllValues, 0, 0, "star", "stop", ";"), binaryAttributes(), true), expected);
}

// One table row: the name labels both the generated test and the printed parameter.
struct WrittenCase {
    const char* name;
    FormatSelection selection;
    NumberAttributes attributes;
    QStringList lines;
};

// Printing only the name keeps gtest from dumping the row's bytes on failure.
void PrintTo(const WrittenCase& c, std::ostream* out)
{
    *out << c.name;
}

class FormatDocumentTable : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(FormatDocumentTable, WritesTheLines)
{
    EXPECT_EQ(Build(GetParam().selection, GetParam().attributes), Lines(GetParam().lines));
}

// The rows pin these rules. An empty selection writes a self-closing format element, and an empty
// start, stop or separator writes no text element. Only <, > and & are escaped in text; quotes are
// not. A CR goes out as &#xd; while its LF stays raw, so that row's stop element spans two lines.
// The stop text precedes both pictures, each picture preceded by its marker text. Default
// NumberAttributes put no attributes on number elements.
INSTANTIATE_TEST_SUITE_P(
    Selections, FormatDocumentTable,
    ::testing::Values(
        WrittenCase{"EmptySelection", Select({}), asciiAttributes(),
                    {Declaration, "<KLPXFormatString>", "    <format/>", "</KLPXFormatString>"}},
        WrittenCase{"NoSeparatorAnywhere",
                    Select({"procval", "roiprocval", "roileft", "roiright", "roitop", "roibottom"}, 0, 4, "", "e"),
                    asciiAttributes(),
                    {Declaration, "<KLPXFormatString>", "    <format>", "        <procval " + Ascii10 + "/>",
                     "        <roilist>", "            <roiprocval " + Ascii10 + "/>",
                     R"(            <roileft width="2" fill="0"/>)", R"(            <roiright width="2" fill="0"/>)",
                     R"(            <roitop width="2" fill="0"/>)", R"(            <roibottom width="2" fill="0"/>)",
                     "        </roilist>", R"(        <text type="stop">e</text>)", "        <text>CSV_DIST</text>",
                     R"(        <cartesian_z_image imageformat="csv"/>)", "    </format>", "</KLPXFormatString>"}},
        WrittenCase{"CoordinatesOnly", Select(Coordinates, 0, 0, "", "", "|"), asciiAttributes(),
                    {Declaration, "<KLPXFormatString>", "    <format>", "        <roilist>",
                     R"(            <roileft width="2" fill="0"/>)", R"(            <roiright width="2" fill="0"/>)",
                     R"(            <roitop width="2" fill="0"/>)", R"(            <roibottom width="2" fill="0"/>)",
                     R"(            <text type="delim">|</text>)", "        </roilist>", "    </format>",
                     "</KLPXFormatString>"}},
        WrittenCase{"RegionProcessValueOnly", Select({"roiprocval"}, 0, 0, "", "", ","), asciiAttributes(),
                    {Declaration, "<KLPXFormatString>", "    <format>", "        <roilist>",
                     "            <roiprocval " + Ascii10 + "/>", R"(            <text type="delim">,</text>)",
                     "        </roilist>", "    </format>", "</KLPXFormatString>"}},
        WrittenCase{"TextsAreEscaped", Select({"roicnt"}, 0, 0, "<a&b>", "\"x\"", "&"), asciiAttributes(),
                    {Declaration, "<KLPXFormatString>", "    <format>",
                     R"(        <text type="start">&lt;a&amp;b&gt;</text>)", "        <roicnt " + Ascii3 + "/>",
                     R"(        <text type="delim">&amp;</text>)", R"(        <text type="stop">"x"</text>)",
                     "    </format>", "</KLPXFormatString>"}},
        // A reader turns a raw CR LF into LF: CR goes as a reference, LF and TAB as they are.
        WrittenCase{"CarriageReturnsAreReferences", Select({}, 0, 0, "\t", "\r\n"), asciiAttributes(),
                    {Declaration, "<KLPXFormatString>", "    <format>", "        <text type=\"start\">\t</text>",
                     "        <text type=\"stop\">&#xd;", "</text>", "    </format>", "</KLPXFormatString>"}},
        WrittenCase{"StopStringComesBeforeThePictures", Select({}, 5, 2, "", "end"), asciiAttributes(),
                    {Declaration, "<KLPXFormatString>", "    <format>", R"(        <text type="stop">end</text>)",
                     "        <text>FLOAT_GREY</text>", R"(        <grey_image imageformat="float"/>)",
                     "        <text>PNG_DIST</text>", R"(        <cartesian_z_image imageformat="png"/>)",
                     "    </format>", "</KLPXFormatString>"}},
        WrittenCase{"BeforeTheFirstSettingsRecordNoAttributes", Select({"config_id", "roileft"}), NumberAttributes{},
                    {Declaration, "<KLPXFormatString>", "    <format>", "        <config_id/>", "        <roilist>",
                     "            <roileft/>", "            <roiright/>", "            <roitop/>",
                     "            <roibottom/>", "        </roilist>", "    </format>", "</KLPXFormatString>"}}),
    [](const ::testing::TestParamInfo<WrittenCase>& info) { return std::string(info.param.name); });

TEST(FormatDocumentReading, TheTemplateSelectsEveryValueNoPictureAndNoText)
{
    // A Qt resource. The checks pin its exact size, its LF-only line ends, a declaration without a
    // space before ?>, and the KLPXFormatDefinition root, unlike the KLPXFormatString root the
    // builder writes.
    QFile file(":/xml/formatString.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The size check fails on any edit to the template, so a change there must update this test.
    EXPECT_EQ(bytes.size(), 1200);
    EXPECT_TRUE(bytes.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" "\n"));
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.contains("<KLPXFormatDefinition>"));

    // The template must read as all ten values, no picture and empty texts.
    EXPECT_EQ(readFormatSelection(FormatDocument::loadTemplate(), false), Select(AllValues));
}

TEST(FormatDocumentReading, WhatIsWrittenIsReadBackUnchanged)
{
    // Each selection must survive a build followed by a read: markup characters and ]]> in texts,
    // whitespace-only texts, every mix of CR and LF, and the empty selection.
    const QList<FormatSelection> selections{
        Select(AllValues, 1, 5, "star", "stop", ";"),
        Select({"procvalmax"}, 3, 0, "<a & b>", "x]]>y", "<"),
        Select(Coordinates, 0, 2, "  ", " ", "&"),
        // What the editor cannot show: line ends and a TAB.
        Select({"roicnt"}, 0, 0, "a\r\nb", "\r\n", "\t"),
        Select({"roicnt"}, 0, 0, "\r", "\n\r", "\r"),
        Select({}),
    };
    for (const FormatSelection& selection : selections) {
        const QString written = Build(selection, asciiAttributes());
        // The document's own lines end in LF; a CR only ever as a reference.
        EXPECT_FALSE(written.contains(QLatin1Char('\r'))) << written.toStdString();
        // Read once as written and once behind a U+FEFF mark, which parse must skip.
        EXPECT_EQ(readFormatSelection(FormatDocument::parse(written), false), selection) << written.toStdString();
        // As it comes back from the sensor: behind the byte-order mark.
        EXPECT_EQ(readFormatSelection(FormatDocument::parse(QChar(0xFEFF) + written), false), selection);
    }
}

struct ReadCase {
    const char* name;
    QString document;
    FormatSelection expected;
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

class FormatDocumentReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FormatDocumentReadTable, ShowsTheSelection)
{
    EXPECT_EQ(readFormatSelection(FormatDocument::parse(GetParam().document), false), GetParam().expected);
}

// The rows pin these rules. Empty or non-XML input reads as an empty selection rather than
// failing. An unknown or missing imageformat reads as 5, and jpg reads as 3. The first picture
// element in document order decides, even when nested. Value elements count at any depth, and
// unknown ones are skipped. The last text of each type wins, wherever it lies. Prefixed and
// differently cased names match nothing. What precedes a parse error is still read.
INSTANTIATE_TEST_SUITE_P(
    Documents, FormatDocumentReadTable,
    ::testing::Values(
        ReadCase{"EmptyText", "", Select({})},
        ReadCase{"NotXml", "this is no document", Select({})},
        ReadCase{"UnknownImageFormatsReadAsFloat",
                 R"(<a><grey_image imageformat="gif"/><cartesian_z_image imageformat="BMP"/></a>)", Select({}, 5, 5)},
        ReadCase{"MissingImageFormatReadsAsFloat", R"(<a><grey_image/><cartesian_z_image imageformat="jpg"/></a>)",
                 Select({}, 5, 3)},
        ReadCase{"FirstImageElementDecides",
                 R"(<a><b><grey_image imageformat="png"/></b><grey_image imageformat="csv"/></a>)", Select({}, 2)},
        ReadCase{"ElementsAnywhereCountAndUnknownOnesAreIgnored",
                 R"(<x><procvalmax/><y><roitop/><gadget size="9"/></y><text type="other">q</text></x>)",
                 Select({"procvalmax", "roitop"})},
        ReadCase{"StartInsideTheRegionListAndLastTextWins",
                 R"(<r><format><text type="start">a</text><text type="delim">;</text><roilist>)"
                 R"(<text type="start">b</text></roilist><text type="delim">,</text><text>FREE</text></format></r>)",
                 Select({}, 0, 0, "b", "", ",")},
        ReadCase{"PrefixedNamesAreOtherNamesAndDoNotStopTheReading", R"(<r><x:roicnt/><roitop/></r>)",
                 Select({"roitop"})},
        ReadCase{"NamesCompareCaseSensitively", R"(<r><ProcVal/><text type="Start">a</text></r>)", Select({})},
        ReadCase{"WhatPrecedesAParseErrorIsKept", R"(<r><format><roicnt/><text type="stop">s</text><procv)",
                 Select({"roicnt"}, 0, 0, "", "s")}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A small document nested deep with long texts: the reader keeps each text
// once, however many elements it lies inside, and still reads it whole.
TEST(FormatDocumentReading, DeepNestingKeepsTextsInProportionToTheInput)
{
    // The document is 72054 characters: 26 opening, 2000 start tags of 19, 20000 x, 2000 end tags
    // of 7 and 28 closing. Keeping a copy of the inner text for each enclosing element would hold
    // about 40 million characters, far above the bound checked below.
    const int depth = 2000;
    const QString longText(20000, QLatin1Char('x'));
    QString document = QStringLiteral("<KLPXFormatString><format>");
    for (int i = 0; i < depth; ++i)
        document += QStringLiteral("<text type=\"start\">");
    document += longText;
    for (int i = 0; i < depth; ++i)
        document += QStringLiteral("</text>");
    document += QStringLiteral("</format></KLPXFormatString>");

    const FormatDocument read = FormatDocument::parse(document);
    // heldCharacters counts what the parsed document stores; it may not exceed the input's length.
    EXPECT_LE(read.heldCharacters(), document.size());
    // Root, format and the 2000 text elements: elements() lists every element in start-tag order,
    // so index 2 is the outermost text.
    ASSERT_EQ(read.elements().size(), std::size_t(depth + 2));
    EXPECT_EQ(read.textOf(read.elements()[2]), longText) << "the outermost text holds the nested one";
    EXPECT_EQ(readFormatSelection(read, false).startString, longText);
}
