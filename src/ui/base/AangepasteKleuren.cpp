#include "ui/base/AangepasteKleuren.h"

#include "settings/Nsprogrammasettings.h"
#include "util/ClsLog.h"

#include <QColorDialog>

#include <stdexcept>

QColor KleurUitTekst(const QString& tekst)
{
    bool goed = false;
    const uint waarde = tekst.left(6).toUInt(&goed, 16);
    if (!goed || tekst.size() < 6)
        return QColor(Qt::white);
    return QColor(static_cast<int>(waarde & 0xFF), static_cast<int>((waarde >> 8) & 0xFF),
                  static_cast<int>((waarde >> 16) & 0xFF));
}

QString TekstUitKleur(const QColor& kleur)
{
    const uint waarde = static_cast<uint>(kleur.blue()) << 16 | static_cast<uint>(kleur.green()) << 8
                        | static_cast<uint>(kleur.red());
    return QStringLiteral("%1").arg(waarde, 6, 16, QChar(u'0')).toUpper();
}

// Qt keeps one set of custom colours for all its colour dialogs, which is what the program
// wants: the dialog argument only says which dialog is about to open or has closed.
void ReadCustomColors(QColorDialog*, const QString& layoutpad)
{
    Nsprogrammasettings::ReadCustomColors(layoutpad);
    const auto& kleuren = Nsprogrammasettings::CustomColors;
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, KleurUitTekst(kleuren[static_cast<size_t>(i)]));
}

void SaveCustomColors(QColorDialog*, const QString& layoutpad)
{
    auto& kleuren = Nsprogrammasettings::CustomColors;
    for (int i = 0; i < 16; ++i)
        kleuren[static_cast<size_t>(i)] = TekstUitKleur(QColorDialog::customColor(i));
    try {
        Nsprogrammasettings::WriteCustomColors(layoutpad);
    } catch (const std::runtime_error& fout) {
        // The colours stay for this run; only keeping them failed.
        ClsLog::Instantie().Fout(QString::fromUtf8(fout.what()));
    }
}
