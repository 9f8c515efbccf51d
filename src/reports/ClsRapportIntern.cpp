/*
 * Builds an HTML page in one growing string and writes it in a single step at the end. The
 * constructor opens the document, the caller extends it and finish() closes it, with the
 * destructor as a fallback. An empty bestandsnaam selects the job folder, the version text and the
 * preview; a given one selects only that file. The flag m_klaar ensures that the closing part runs
 * at most once.
 */
#include "reports/ClsRapportIntern.h"

#include "platform/ClsDiensten.h"

#include "platform/ClsBestandsdiensten.h"
#include "reports/Nsrapportmap.h"
#include "settings/Nsinstellingen.h"
#include "util/ClsLog.h"
#include "util/ClsProgrammaVersie.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

QString datumTijdTekst()
{
    const QLocale locale;
    // One reading of the clock serves both parts, so date and time agree around midnight.
    const QDateTime nu = QDateTime::currentDateTime();
    return locale.toString(nu.date(), QLocale::ShortFormat) + u' ' + locale.toString(nu.time(), QLocale::LongFormat);
}

} // namespace

ClsRapportIntern::ClsRapportIntern(const QString& titel, QString naam) : bestandsnaam(std::move(naam)), m_titel(titel)
{
    const auto& rapport = Nsinstellingen::PreferencesReport;
    tekst = u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"
            u"<style type=text/css> body,td{ font-family: "_s;
    // The chosen font goes before the fallbacks: "Arial" gives "font-family: Arial, Helvetica,
    // sans-serif".
    if (!rapport.Font.isEmpty())
        tekst += rapport.Font + u", "_s;
    tekst += u"Helvetica, sans-serif; font-size: "_s + QString::number(rapport.FontSize) +
             u"pt;}.navul {color: #000000;text-decoration: underline;}"
             u"A.nav {color: #000000;text-decoration: none;}"
             u"A.link {color: #0000FF;text-decoration: none;}"
             u"A.hover {helvetica;text-decoration: underline;}</style><title>"_s +
             Nsstringtool::TextToHtml(titel) + u"</title></head><body>"_s;
}

ClsRapportIntern::~ClsRapportIntern()
{
    if (m_klaar)
        return;
    // An exception that leaves a destructor ends the program, so both handlers stop it here.
    try {
        finish();
    } catch (const std::exception& fout) {
        ClsLog::Instantie().Fout(u"Rapport niet geschreven: "_s + QString::fromUtf8(fout.what()));
    } catch (...) {
        ClsLog::Instantie().Fout(u"Rapport niet geschreven"_s);
    }
}

void ClsRapportIntern::finish()
{
    if (m_klaar)
        return;
    // Set before the work starts: when writing throws, the destructor does not try again and add a
    // second footer.
    m_klaar = true;

    tekst += u"<p><small>"_s + Vertaal(u"Gegenereerd met"_s) + u" Kestrum-"_s;
    if (bestandsnaam.isEmpty()) {
        // Also renews the program-wide VersionText, not just this page.
        Nskestrum::VersionText =
            Vertaal(u"versie"_s) + u' ' + ClsProgrammaVersie::ditProgramma().alsTekst(u"-"_s);
        tekst += Nskestrum::VersionText + u' ' + datumTijdTekst();
    }
    const QString& gebruiker = Nsinstellingen::PreferencesUser.Name;
    if (!gebruiker.isEmpty())
        tekst += u' ' + Vertaal(u"door"_s) + u' ' + gebruiker;
    tekst += u"</small></p></body></html>"_s;

    QString jobmap;
    QString pad;
    if (bestandsnaam.isEmpty()) {
        jobmap = Nsrapportmap::MaakJobmap(Nskestrumfolder::ReportOutputFolder());
        // Joined without a separator, so the job folder's name has to end in "/".
        pad = jobmap + QString::fromUtf16(Documentnaam);
    } else {
        pad = bestandsnaam;   // the system's path: a backslash is part of a name
        const int laatste = pad.lastIndexOf(u'/');
        // Refuses a path without "/" (-1) and a file directly in the root (0); "/a/b/c.html"
        // creates "/a/b".
        if (laatste <= 0 || !Bestandsdiensten().maakMap(pad.left(laatste)))
            throw std::runtime_error(("Map kan niet worden gemaakt voor " + bestandsnaam).toStdString());
    }
    if (!Bestandsdiensten().schrijfVeilig(pad, tekst.toUtf8())) {
        // Only a job folder made by this run is removed; the folder of a given output file stays.
        if (!jobmap.isEmpty())
            Nsrapportmap::VerwijderJobmap(jobmap, Nskestrumfolder::ReportOutputFolder());
        throw std::runtime_error(("Bestand kan niet worden geschreven: " + pad).toStdString());
    }
    // Assigned after the write, so pad() stays empty when it fails.
    m_pad = pad;

    if (!jobmap.isEmpty()) {
        const Voorbeeldopener toon = Diensten()->voorbeeldopener;
        if (toon)
            toon(pad, jobmap, m_titel);
    }
}
