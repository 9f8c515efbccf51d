#include "util/ClsPlugin.h"

#include "util/ClsLog.h"

namespace {

// White space and control characters, as the description format counts them.
QString trim(QStringView tekst)
{
    qsizetype begin = 0;
    qsizetype eind = tekst.size();
    while (begin < eind && tekst[begin].unicode() <= 32)
        ++begin;
    while (eind > begin && tekst[eind - 1].unicode() <= 32)
        --eind;
    return tekst.sliced(begin, eind - begin).toString();
}

QString kleineLetters(QString tekst)
{
    for (QChar& c : tekst) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return tekst;
}

// Versions read from a description carry no test ordering. A malformed one gives
// 0.0.0.0: a bad line on a published page must not break the program's start.
ClsProgrammaVersie leesVersie(const QString& waarde)
{
    ClsProgrammaVersie versie;
    versie.testOrdening = false;
    try {
        versie.uitTekst(waarde);
    } catch (const ClsConversieFout&) {
        ClsLog::Instantie().Waarschuwing(QStringLiteral("Ongeldige versie in beschrijving: ") + waarde);
        versie.hoofdnummer = versie.subnummer = versie.rcNummer = versie.testNummer = 0;
    }
    return versie;
}

} // namespace

ClsPlugin::ClsPlugin(const QString& naam, const QString& pluginMap)
    : pluginname(naam), kestrumversion(ClsProgrammaVersie::ditProgramma()), map(pluginMap)
{
}

bool ClsPlugin::LeesBeschrijving(const QStringList* regels)
{
    if (!regels || regels->isEmpty())
        return false;
    bool eerste = true;
    for (const QString& regel : *regels) {
        const qsizetype is = regel.indexOf(u'=');
        const QString sleutel = is < 0 ? QString() : kleineLetters(trim(QStringView(regel).first(is)));
        const QString waarde = is < 0 ? QString() : trim(QStringView(regel).sliced(is + 1));

        if (sleutel == u"version")
            version = leesVersie(waarde);
        else if (sleutel == u"currentversion")
            currentversion = leesVersie(waarde);
        else if (sleutel == u"kestrumversion")
            kestrumversion = leesVersie(waarde);
        else if (sleutel == u"pluginname")
            pluginname = waarde;
        else if (sleutel == u"author")
            author = waarde;
        else if (sleutel == u"versionfile")
            versionfile = waarde;
        else if (sleutel == u"download")
            download = waarde;
        else if (sleutel == u"info")
            info = waarde;
        else if (sleutel == u"sha256")
            sha256 = kleineLetters(waarde);
        else if (sleutel == u"checkautoupdate")
            checkautoupdate = kleineLetters(waarde) == u"true";
        else if (eerste)
            // Not a description at all (a web page, an archive read as text).
            return false;
        eerste = false;
    }
    return true;
}
