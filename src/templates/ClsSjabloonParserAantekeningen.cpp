// The annotation tokens: the folders of the tree's free notes, walked from the root with
// nested loops, with each folder's name and note text.

#include "database/ClsDatabase.h"
#include "store/ClsBoomweergave.h"
#include "store/ClsTabelFout.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/SjabloonGegevenstokens.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Nskestrum.h"

#include <QFileInfo>

using namespace SjabloonGegevenstokens;

namespace {

// The folders as the notes tree file holds them, read by the store's own reader (which
// bounds counts and nesting by the file) into an array under an unnamed root.
class Knopen final : public ClsBoomweergave {
public:
    // Starts with maakLeeg so the caller's vector holds the root before any folder is added. The
    // vector is filled in place through a reference and so has to outlive this object.
    explicit Knopen(std::vector<AantekeningKnoop>& knopen) : m_knopen(knopen) { maakLeeg(); }

    // Position 0 in the vector is the unnamed root, which the reader does not know about, so the
    // count leaves it out and each index from outside is shifted by one.
    uint32_t aantalKnopen() const override { return static_cast<uint32_t>(m_knopen.size() - 1); }
    QString bijschrift(uint32_t index) const override { return m_knopen[index + 1].naam; }
    uint32_t data(uint32_t index) const override { return static_cast<uint32_t>(m_knopen[index + 1].notitieId); }
    uint32_t aantalKinderen(uint32_t) const override { return 0; }
    bool isUitgeklapt(uint32_t) const override { return false; }
    void maakLeeg() override
    {
        m_knopen.assign(1, AantekeningKnoop());
        m_laatsteKind.assign(1, -1);
    }
    // Links the new folder in as the last child of its parent, where ouder -1 means the root.
    // Adding A (-1), B (0) and C (-1) stores them at 1, 2 and 3: the root's eersteKind is 1, A's
    // eersteKind is 2 and A's volgende is 3. m_laatsteKind spares walking the sibling chain on
    // each addition and must grow in step with m_knopen.
    uint32_t voegKnoopToe(int64_t ouder, const QString& bijschrift, uint32_t data) override
    {
        const auto nieuw = static_cast<int32_t>(m_knopen.size());
        const auto ouderIndex = static_cast<size_t>(ouder + 1);
        m_knopen.push_back(AantekeningKnoop{static_cast<int32_t>(data), bijschrift, -1, -1});
        m_laatsteKind.push_back(-1);
        if (m_laatsteKind[ouderIndex] < 0)
            m_knopen[ouderIndex].eersteKind = nieuw;
        else
            m_knopen[static_cast<size_t>(m_laatsteKind[ouderIndex])].volgende = nieuw;
        m_laatsteKind[ouderIndex] = nieuw;
        return static_cast<uint32_t>(nieuw - 1);
    }
    void zetUitgeklapt(uint32_t, bool) override {}

private:
    std::vector<AantekeningKnoop>& m_knopen;
    std::vector<int32_t> m_laatsteKind;
};

}

// Loads the tree on first use. A loaded tree has at least its root, so even a file without folders
// counts as loaded, while the early false returns leave the member empty and a later token tries
// again.
bool ClsSjabloonParser::laadAantekeningen()
{
    if (!m_aantekeningen.empty())
        return true;
    ClsDatabase* boom = Nskestrum::OpenDatabase;
    if (!boom)
        return false;
    const QString pad = boom->aantekeningNodes.bestandsnaam();
    if (pad.isEmpty() || !IsBestand(pad))
        return false;
    std::vector<AantekeningKnoop> knopen;
    Knopen weergave(knopen);
    ClsBestandMetAantekeningNoderecords bestand(QStringLiteral("AantekeningNodes"), 2);
    bestand.zetBoomweergave(&weergave);
    try {
        bestand.open(pad);
        bestand.leesBoom();
    } catch (const ClsTabelFout&) {
        // A file that cannot be read (a damaged one the open mended): what was read before
        // stays (the store logged it).
    }
    m_aantekeningen = std::move(knopen);
    return true;
}

int32_t ClsSjabloonParser::voerAantekeningTokenUit(Aanroep& a)
{
    const bool geladen = laadAantekeningen();
    const auto knoop = [&](int32_t i) -> const AantekeningKnoop* {
        return geladen && i >= 0 && static_cast<size_t>(i) < m_aantekeningen.size() ? &m_aantekeningen[size_t(i)] : nullptr;
    };
    const AantekeningKnoop* huidig = knoop(a.context.Aantekening);
    std::vector<int32_t> kinderen;
    // Siblings are linked in the order they were added, each to a higher index, so the chain ends
    // at -1. When nothing could be loaded, huidig is null and the list stays empty.
    for (int32_t k = huidig ? huidig->eersteKind : -1; k >= 0; k = m_aantekeningen[size_t(k)].volgende)
        kinderen.push_back(k);
    switch (a.id) {
    case Anno: a.getal = kinderen.empty() ? 0 : 1; return 0;
    case Annoamou: a.getal = static_cast<int32_t>(kinderen.size()); return 0;
    case Annoname:
        if (huidig)
            a.tekst = huidig->naam;
        return 0;
    case Annonote:
        // The tree is kept after loading but the note text is fetched at each call, so the open
        // database is tested again here.
        if (huidig && huidig->notitieId != 0 && Nskestrum::OpenDatabase)
            a.tekst = ExpandMaterialPath(
                Nskestrum::OpenDatabase->geefTekst(Teksttabel::Notitie, static_cast<uint32_t>(huidig->notitieId), false),
                m_voorkeuren.PreferencesReportText.PublishSecretText ? 1 : 0, false, Materiaalmappen);
        return 0;
    case Annobegi:
        // One pass per child folder, each with its own copy of the context in which Aantekening
        // points to that child. A loop nested in the block therefore walks that child's own
        // folders, one level deeper.
        return voerBlokUitPerPas(a, ClsSjabloonOpenBlok(a.id), static_cast<int32_t>(kinderen.size()), [&](int32_t i) {
            ClsSjabloonBlokContext pas = a.context;
            pas.Aantekening = kinderen[size_t(i)];
            return pas;
        });
    default: return 0;
    }
}
