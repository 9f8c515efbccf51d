// The media tokens: how many media files the current person has, a loop over them, and
// what one file gives the report (its name, copied into the job folder or not, folder,
// title and picture size).

#include "database/ClsDatabase.h"
#include "templates/ClsRapportRegeluitvoer.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonDatabaseMateriaal.h"
#include "templates/ClsSjabloonMemo.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/NsSjabloonPaden.h"
#include "templates/SjabloonGegevenstokens.h"
#include "templates/ClsUitvoerregister.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Nskestrum.h"

#include <QDir>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace SjabloonGegevenstokens;

// Answers one media token per call. The count and loop tokens build a list of the person's files,
// while the others describe one file. The local vul fills the list for both, reading the call's
// parameters for a count or loop and ignoring them for a single file. A loop hands each entry to
// its block through HuidigMedium in a copy of the context; the describing tokens pick that pointer
// up again, or take the first entry of a fresh list when there is none. Results go into a.tekst or
// a.getal.
int32_t ClsSjabloonParser::voerMediaTokenUit(Aanroep& a)
{
    // True for the Mat tokens, false for the Phot ones. Both families run through the same
    // branches, and this flag is what makes the list and the copy differ between them.
    const bool alleSoorten = a.id == Mat || a.id == Matnocy || a.id == Matasisnocy || a.id == Mattitl
        || a.id == Matamou || a.id == Matfolder || a.id == Matbegi;
    const bool isLus = a.id == Photbegi || a.id == Matbegi;
    const bool isAantal = a.id == Photamou || a.id == Matamou;
    ClsDatabase* boom = Nskestrum::OpenDatabase;

    // The list the parameters ask for.
    const auto vul = [&](ClsSjabloonMemolijst& lijst, bool metParameters) {
        // Without an open tree the list is left as it was made, so nothing below has a file to
        // work on.
        if (!boom)
            return;
        std::vector<int32_t> gebeurtenissen;
        int32_t publicatie = 1;
        ClsSjabloonParameters& p = a.parameters;
        if (metParameters) {
            if (p.empty()) {
                // Without parameters the surrounding blocks decide. The search goes from the
                // innermost outwards and stops at the nearest Factbegi, also when its Getal is 0
                // and adds nothing, so an outer fact loop has no say.
                for (auto blok = BlokStapel.rbegin(); blok != BlokStapel.rend(); ++blok) {
                    if (blok->TokenId == Factbegi) {
                        if (blok->Getal != 0)
                            gebeurtenissen.push_back(Fact);
                        break;
                    }
                }
            } else if (isAantal && p.size() == 1 && p.front().Soort == ClsSjabloonParameter::SoortString) {
                // A lone string on a count selects no events: it is dropped and the count runs
                // over the unfiltered list.
                p.clear();
            } else {
                size_t i = 0;
                // The no-publication token is recognised in first place only; further on it would
                // be collected as an event like any other token.
                if (p.front().Soort == ClsSjabloonParameter::SoortToken
                    && (p.front().TokenId == Photnopub || p.front().TokenId == Matnopub)) {
                    publicatie = 0;
                    ++i;
                }
                for (; i < p.size() && p[i].Soort == ClsSjabloonParameter::SoortToken; ++i)
                    gebeurtenissen.push_back(p[i].TokenId);
                // Removes what was used. With a Photnopub, two event tokens and a string, i ends
                // at 3 and a count keeps just the string; a loop drops that too.
                p.erase(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(i));
                if (isLus)
                    p.clear();
            }
        }
        ClsSjabloonDatabaseMateriaal bron(*boom, Materiaalmappen, Padcontrole);
        lijst.VulMetGebeurtenissen(bron, a.persoon.persoon.Id(), gebeurtenissen, alleSoorten, publicatie,
                                   a.context.HuidigFeit.Id, a.context.Relatiekoppeling.RelatieId);
        // The count and the loop report what they leave out; a file described outside a loop
        // is the first of the same list and has been reported there.
        for (const QString& naam : bron.NeemGeweigerd())
            if (metParameters)
                Melding(u"Het mediabestand '"_s + naam + u"' ligt buiten de materiaalmap en wordt niet gebruikt"_s,
                        1, a.bron, a.context);
    };

    if (isAantal || isLus) {
        ClsSjabloonMemolijst lijst;
        vul(lijst, true);
        if (isAantal) {
            a.getal = lijst.Aantal();
            return 0;
        }
        // The passes carry pointers taken from lijst, which stays alive until this call has
        // returned.
        return voerBlokUitPerPas(a, ClsSjabloonOpenBlok(a.id), lijst.Aantal(), [&](int32_t i) {
            ClsSjabloonBlokContext pas = a.context;
            pas.HuidigMedium = lijst.At(i);
            return pas;
        });
    }

    // The file described: the loop's, else the person's first.
    ClsSjabloonMemolijst eigen;
    // The context holds the file as const, but the copying and measuring below need it non-const.
    // They work on the loop's own entry, not on a duplicate.
    ClsSjabloonMemo* medium = const_cast<ClsSjabloonMemo*>(a.context.HuidigMedium);
    if (!medium) {
        vul(eigen, false);
        // The pointer comes from eigen, which is declared outside this if so that it outlives the
        // switch.
        medium = eigen.At(0);
    }
    if (!medium)
        return 0;
    try {
        switch (a.id) {
        case Phot:
        case Mat: {
            const QString jobmap = ZorgVoorJobMap();
            // Uitvoernaam takes no arguments, so the call made before it (this copy, or
            // NaamZonderKopie below) has to come first.
            medium->KopieerNaarMap(alleSoorten, jobmap);
            a.tekst = medium->Uitvoernaam();
            // The copy is published by this run: kept in its folder's record.
            if (ClsUitvoerregister* reg = Draad ? Draad->Uitvoerregister() : nullptr;
                reg && !jobmap.isEmpty() && !a.tekst.isEmpty()) {
                const QString kopie = NsSjabloonPaden::Onder(jobmap, a.tekst);
                if (IsBestand(kopie))
                    reg->NoteerKopie(Padcontrole.Opgelost(kopie));
            }
            return 0;
        }
        case Photnocy:
        case Matnocy:
            medium->NaamZonderKopie();
            a.tekst = medium->Uitvoernaam();
            return 0;
        case Photasisnocy:
        case Matasisnocy: a.tekst = medium->Bestandsnaam(); return 0;
        case Photfolder:
        case Matfolder: {
            const QString& pad = medium->Pad();
            a.tekst = MapVanSysteempad(pad);
            return 0;
        }
        case Phottitl:
        case Mattitl:
            a.tekst = ExpandMaterialPath(medium->Titel(), m_voorkeuren.PreferencesReportText.PublishSecretText ? 1 : 0,
                                         false, Materiaalmappen);
            return 0;
        case Photwidt:
            // The picture is measured only when a size is asked for, and before the size is read.
            medium->LeesAfmetingen();
            a.getal = medium->Breedte();
            return 0;
        case Photheig:
            medium->LeesAfmetingen();
            a.getal = medium->Hoogte();
            return 0;
        default: return 0;
        }
    } catch (const std::runtime_error& fout) {
        // A runtime_error from any of the cases becomes a message and the report goes on; other
        // exception types pass through to the caller.
        Melding(QString::fromStdString(fout.what()), 1, a.bron, a.context);
        return 0;
    }
}
