#pragma once
// The sixteen custom colours that every colour dialog of the program shares, kept across
// runs in section "CustomColors" of the layout file (Nsprogrammasettings::CustomColors,
// six hexadecimal digits each in the order blue, green, red). Every place that opens a
// colour dialog calls ReadCustomColors before it shows the dialog and SaveCustomColors
// after it closed.

#include <QColor>
#include <QString>

class QColorDialog;

// Reads the sixteen colours from the layout file and gives them to the colour dialogs.
// layoutpad empty: the program's layout file.
void ReadCustomColors(QColorDialog* dialoog, const QString& layoutpad = QString());
// Takes the sixteen colours from the colour dialogs and writes them to the layout file.
void SaveCustomColors(QColorDialog* dialoog, const QString& layoutpad = QString());

// "BBGGRR" and back; a text that is no colour gives white.
QColor KleurUitTekst(const QString& tekst);
QString TekstUitKleur(const QColor& kleur);
