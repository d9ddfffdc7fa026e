#pragma once
// Which control of which form shows which language text. Every plain text
// assignment of the language switch is a row here; the texts that depend on
// a mode or are composed of more than one text are written by the forms'
// own code.

#include "ControlText.h"

#include <QList>
#include <QString>

#include <vector>

class QObject;
class cRessource;

struct T_TextRow {
    const char* form;    // the form's object name
    const char* control; // the control's object name within that form
    int textId;          // language text
    const char* suffix = "";
    TextTarget target = TextTarget::Caption;
};

const std::vector<T_TextRow>& LanguageTextRows();

// The text a row gives its control: the language text and the suffix; a
// text the library lacks leaves the suffix alone.
QString RowText(const T_TextRow& row, const cRessource& language);

// Writes every row into the forms given (by object name); returns the
// number of rows whose control is missing from a form that is there.
int ApplyLanguageTextRows(const QList<QObject*>& forms, const cRessource& language);
