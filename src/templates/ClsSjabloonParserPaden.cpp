// The folder tokens: _METAPATH and _METAWINDOW set the folder of further files,
// _CLEAPATH and _DELEPATH empty or remove a sub-folder of the report output folder.
// Every path passes the one path check, so no template reaches outside those folders.

#include "platform/ClsBestandsdiensten.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/NsSjabloonPaden.h"
#include "util/Bestandsbewerkingen.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// A folder the system gave, with its closing "/"; a backslash in it is part of a name.
QString metSlashAanEind(const QString& map)
{
    return map.isEmpty() || map.endsWith(u'/') ? map : map + u'/';
}

bool isAbsoluut(const QString& pad)
{
    return pad.startsWith(u'/') || pad.startsWith(u'\\') || (pad.size() >= 2 && pad[1] == u':' && pad[0].isLetter());
}

// Removes the files below map, or everything with map itself; links are removed, never followed.
void verwijder(const QString& map, bool ookMappen)
{
    VerwijderBestandenUitMap(map, !ookMappen, {});
}

}

int32_t ClsSjabloonParser::voerPadUit(Aanroep& a)
{
    const QString naam = m_tokens.Lijst().At(a.index).Naam;
    const QString uitvoermap = metSlashAanEind(Uitvoermap);
    if (a.id == Token::Filepath || a.id == Token::Gedcexppath || a.id == Token::Gedcimppath) {
        a.tekst = metSlashAanEind(a.id == Token::Filepath ? Uitvoermap : a.id == Token::Gedcexppath ? GedcomExportMap : GedcomImportMap);
        a.escape = false;
        return 0;
    }
    if (a.id == Token::Fileexis) {
        // Only the folders of the program, the template and the tree may be asked about.
        const QString tekst = a.parameters.empty() ? QString() : a.parameters.front().Tekst;
        if (!a.parameters.empty())
            a.parameters.erase(a.parameters.begin());
        QStringList leesbaar{uitvoermap, metSlashAanEind(PluginMap), metSlashAanEind(SjabloonMap),
                             metSlashAanEind(JobBibliotheekMap), metSlashAanEind(Materiaalmappen.materiaal)};
        for (const QString& alias : Materiaalmappen.alias)
            leesbaar.append(metSlashAanEind(alias));
        if (m_functiebron)
            leesbaar.append(QFileInfo(m_functiebron->Naam()).absolutePath());
        leesbaar.removeAll(QString());
        const QString pad = NsSjabloonPaden::UitSjabloon(tekst);
        if (!Padcontrole.LigtBinnen(pad, leesbaar)) {
            Melding(u"Het pad '"_s + pad + u"' in _FILEEXIS ligt buiten de mappen van rapporten en stamboom"_s, 1,
                    a.bron, a.context);
            a.getal = 0;
            return 0;
        }
        a.getal = IsBestand(pad) ? 1 : 0;
        return 0;
    }
    if (a.id == Token::Metawindow) {
        JobMap.clear();
        return -1;
    }
    if (a.id == Token::Metapath) {
        JobMap.clear();
        if (a.parameters.empty())
            return -1;
        // The parameter is template text: it runs, with function calls written as names.
        QString tekst;
        {
            QString bron = a.parameters.front().Tekst;
            ClsSjabloonBestand lezer(nullptr, &bron);
            lezer.Open(true);
            ClsSjabloonBestand schrijver(nullptr, &tekst);
            schrijver.Open(false);
            ClsSjabloonBlokContext kopie = a.context;
            kopie.WaardeContext = 2;
            kopie.BlokModus = ClsSjabloonBlokContext::ModusGewoon;
            VoerBlokUit(lezer, schrijver, a.persoon, kopie, false);
        }
        bool maken = false;
        for (size_t i = 1; i < a.parameters.size(); ++i) {
            const QString optie = a.parameters[i].Tekst.toLower();
            if (optie.startsWith(u'g'))
                maken = true;
            else
                Melding(u"Parameter "_s + optie.left(1) + u" bij _METAPATH wordt niet ondersteund"_s, 2, a.bron,
                        a.context);
        }
        const QStringList toegestaan{uitvoermap, metSlashAanEind(GedcomExportMap)};
        // An accepted absolute path is used as it is.
        const QString pad = NsSjabloonPaden::UitSjabloon(tekst);
        if (isAbsoluut(pad) && !Padcontrole.LigtBinnen(pad, toegestaan)) {
            beeindig(a.bron, a.context,
                     u"Een absoluut pad in _METAPATH is niet toegestaan. Gebruik een relatief pad tov de uitvoermap"_s);
            return -1;
        }
        QString map = isAbsoluut(pad) ? pad : uitvoermap + pad;
        if (map.contains(u".."_s)) {
            Melding(u"Gebruik .. in het pad niet toegestaan"_s, 1, a.bron, a.context);
            return -1;
        }
        // A link inside the output folder may not lead out of it.
        if (!Padcontrole.LigtBinnen(map, toegestaan)) {
            Melding(u"Het pad in _METAPATH ligt buiten de uitvoermap"_s, 1, a.bron, a.context);
            return -1;
        }
        if (maken && !Bestandsdiensten().maakMap(map)) {
            Melding(u"Doelmap kan niet gemaakt worden"_s, 1, a.bron, a.context);
            return -1;
        }
        if (!Bestandsdiensten().isMap(map)) {
            Melding(u"Doelmap bestaat niet"_s, 1, a.bron, a.context);
            return -1;
        }
        JobMap = map;
        return -1;
    }
    // _CLEAPATH and _DELEPATH: a relative folder lies in the report output folder.
    const QString parameter = NsSjabloonPaden::UitSjabloon(a.parameters.empty() ? QString() : a.parameters.front().Tekst);
    if (!a.parameters.empty())
        a.parameters.erase(a.parameters.begin());
    const QString wortel = Padcontrole.Opgelost(uitvoermap);
    const QString map = Padcontrole.Opgelost(parameter, uitvoermap);
    // Checked against the output folder as the run first found it, not as it resolves now.
    if (wortel.isEmpty() || map.isEmpty() || !Padcontrole.LigtBinnen(map, {uitvoermap})) {
        Melding(u"Een absoluut pad in "_s + naam + u" is niet toegestaan. Gebruik een relatief pad tov de uitvoermap"_s,
                1, a.bron, a.context);
        return -1;
    }
    if (map == wortel) {
        Melding(naam + u" kan alleen op een submap in de uitvoermap uitgevoerd worden"_s, 1, a.bron, a.context);
        return -1;
    }
    verwijder(map, a.id != Token::Cleapath);
    return -1;
}
