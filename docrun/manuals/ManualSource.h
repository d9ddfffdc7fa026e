#pragma once
// The text source of a manual: a title line, then one section per help topic.
//
//   title: <manual title>
//   @<topic> <heading>
//   <paragraphs; an empty line separates two>

#include <QString>
#include <QStringList>

#include <vector>

struct ManualTopic {
    int id = 0;
    QString heading;
    QStringList paragraphs;
};

struct ManualSource {
    QString title;
    std::vector<ManualTopic> topics;

    // Empty error text on success.
    static ManualSource Parse(const QString& text, QString& error);
};
