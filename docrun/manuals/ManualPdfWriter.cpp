#include "ManualPdfWriter.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr int kResolution = 300;
constexpr int kMargin = 250; // dots at 300 dpi: about 21 mm

void DrawTitlePage(QPainter& painter, const QRect& area, const ManualSource& manual, const std::map<int, int>& pages)
{
    QFont title(QStringLiteral("Sans"), 24, QFont::Bold);
    painter.setFont(title);
    QRect used;
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, manual.title, &used);
    QFont entry(QStringLiteral("Sans"), 11);
    painter.setFont(entry);
    int top = used.bottom() + 120;
    const int lineHeight = painter.fontMetrics().height() * 3 / 2;
    for (const ManualTopic& topic : manual.topics) {
        const QRect line(area.left(), top, area.width(), lineHeight);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, topic.heading);
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QString::number(pages.at(topic.id)));
        top += lineHeight;
    }
}

void DrawTopicPage(QPainter& painter, const QRect& area, const ManualTopic& topic)
{
    painter.setFont(QFont(QStringLiteral("Sans"), 18, QFont::Bold));
    QRect used;
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, topic.heading, &used);
    painter.setFont(QFont(QStringLiteral("Sans"), 11));
    int top = used.bottom() + 80;
    for (const QString& paragraph : topic.paragraphs) {
        const QRect rest(area.left(), top, area.width(), area.bottom() - top);
        painter.drawText(rest, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, paragraph, &used);
        top = used.bottom() + 50;
    }
}

} // namespace

std::map<int, int> ManualPdfWriter::Write(const ManualSource& manual, const QString& path)
{
    std::map<int, int> pages;
    int page = 1;
    for (const ManualTopic& topic : manual.topics)
        pages[topic.id] = ++page;

    QPdfWriter writer(path);
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setTitle(manual.title);
    writer.setCreator(QStringLiteral("manualgen"));
    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    const QRect area(kMargin, kMargin, writer.width() - 2 * kMargin, writer.height() - 2 * kMargin);
    DrawTitlePage(painter, area, manual, pages);
    for (const ManualTopic& topic : manual.topics) {
        writer.newPage();
        DrawTopicPage(painter, area, topic);
    }
    if (!painter.end())
        return {};
    return pages;
}
