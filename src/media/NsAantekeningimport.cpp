#include "media/NsAantekeningimport.h"

#include "database/ClsBewerkingsblok.h"
#include "database/ClsContainerFout.h"
#include "database/ClsContainerjournaal.h"
#include "database/ClsDatabase.h"
#include "database/ClsStamboomcontainer.h"
#include "database/ClsStamboomgegevens.h"
#include "database/NsContainerformaat.h"
#include "store/ClsBestandbasis.h"
#include "store/ClsTabelFout.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/ClsTijdelijkeMap.h"
#include "util/Vertaal.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// What the unpacker needs of a tree it only reads: a record to fill.
class Leesgegevens final : public ClsStamboomgegevens {
public:
    explicit Leesgegevens(QString pad) : m_pad(std::move(pad)) {}
    QString stamboompad() const override { return m_pad; }
    uint64_t tabelgrootte(const QString&) const override { return 0; }
    uint64_t totaleGrootte() const override { return 0; }
    uint32_t aantalPersonen() const override { return 0; }
    Stamboomrecord& stamboomrecord() override { return m_record; }
    void wisGewijzigd() override {}

private:
    QString m_pad;
    Stamboomrecord m_record;
};

// One of the two files: the one unpacked, the open tree's, and the names beside it.
struct Vervanging {
    QString bron, doel;
    QString nieuw() const { return doel + u".import"_s; }
    QString oud() const { return doel + u".oud"_s; }
};

} // namespace

namespace NsAantekeningimport {

QString MeldingNietOvergenomen() { return Vertaal(u"De aantekeningen kunnen niet worden overgenomen."_s); }
QString MeldingMapNietTeMaken(int fout, const QString& map)
{
    return ClsBewerkingsblok::metOorzaak(MeldingNietTeOpenen(), fout, map);
}
QString MeldingNietTeOpenen() { return Vertaal(u"De stamboom kan niet worden geopend."_s); }

bool Importeer(ClsDatabase& db, const QString& stamboombestand)
{
    if (QString melding; !ClsContainerjournaal::VoltooiVoorLezen(stamboombestand, melding)) {
        ShowError(melding);
        return false;
    }
    const VersieKenmerk kenmerk = ClsDatabase::leesStamboomKop(stamboombestand);
    if (!kenmerk.geldig || kenmerk.versiestempel != Versiestempel || ClsBestandbasis::schrijfwachtHoudtTegen()) {
        ShowError(MeldingNietOvergenomen());
        return false;
    }
    const ClsTijdelijkeMap map;
    if (!map.isGeldig()) {
        ShowError(MeldingMapNietTeMaken(map.fout(), map.bovenmap()));
        return false;
    }
    const QString naam = NsContainerformaat::StamboomBasisnaam(stamboombestand);
    Leesgegevens gegevens(stamboombestand);
    bool uitgepakt = false;
    try {
        uitgepakt = ClsStamboomcontainer(&gegevens, false, stamboombestand, naam, map.pad()).Execute();
    } catch (const ClsContainerFout& fout) {
        ClsLog::Instantie().Fout(stamboombestand + u": "_s + QString::fromUtf8(fout.what()));
    }
    std::array<Vervanging, 2> bestanden{{{map.bestandspad(naam + u"_aa.ksf"_s), db.aantekeningen.bestandsnaam()},
                                         {map.bestandspad(naam + u"_at.ksf"_s), db.aantekeningNodes.bestandsnaam()}}};
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    for (const Vervanging& v : bestanden)
        uitgepakt = uitgepakt && diensten.bestaat(v.bron) && !diensten.isMap(v.bron) && !v.doel.isEmpty();
    if (!uitgepakt) {
        ShowError(MeldingNietTeOpenen());
        return false;
    }

    // The copies beside the open tree's files, each checked against its source.
    // The copies carry their source's read-only mark, which must not keep them beside the tree.
    const auto verwijder = [&diensten](const QString& pad) {
        if (diensten.bestaat(pad) && !diensten.isMap(pad)) {
            diensten.zetAttributen(pad, Bestandsattribuut::Normaal);
            diensten.verwijderBestand(pad);
        }
    };
    const auto opruimen = [&bestanden, &verwijder] {
        for (const Vervanging& v : bestanden)
            verwijder(v.nieuw());
    };
    for (const Vervanging& v : bestanden) {
        verwijder(v.nieuw());
        // A size that cannot be read is no proof of a whole copy.
        const bool gekopieerd = KopieerBestand(v.bron, v.nieuw(), false);
        const std::optional<uint64_t> grootte = gekopieerd ? diensten.grootte(v.nieuw()) : std::nullopt;
        if (!grootte || grootte != diensten.grootte(v.bron)) {
            ClsLog::Instantie().Fout(u"Aantekeningen importeren: "_s + v.bron + u" niet gekopieerd naar "_s + v.nieuw());
            opruimen();
            ShowError(MeldingNietOvergenomen());
            return false;
        }
    }

    db.aantekeningen.sluitBestand();
    // The old files aside, the new ones in; a failed step puts the old ones back.
    std::array<bool, 2> opzijGezet{};
    bool gelukt = true;
    for (size_t i = 0; i < bestanden.size() && gelukt; ++i) {
        if (!diensten.bestaat(bestanden[i].doel))
            continue;
        verwijder(bestanden[i].oud());
        gelukt = HernoemBestand(bestanden[i].doel, bestanden[i].oud());
        opzijGezet[i] = gelukt;
    }
    for (size_t i = 0; i < bestanden.size() && gelukt; ++i)
        gelukt = HernoemBestand(bestanden[i].nieuw(), bestanden[i].doel);
    if (!gelukt) {
        // A new file already in place goes under the old one it replaced.
        for (size_t i = 0; i < bestanden.size(); ++i)
            if (opzijGezet[i])
                diensten.hernoemOver(bestanden[i].oud(), bestanden[i].doel);
        ClsLog::Instantie().Fout(u"Aantekeningen importeren: de bestanden konden niet vervangen worden"_s);
    }
    for (const Vervanging& v : bestanden)
        verwijder(v.oud());
    opruimen();
    try {
        db.aantekeningen.open(db.aantekeningen.bestandsnaam());
        // The tree read anew: a mend the open held of the old file is no longer the tree's.
        db.aantekeningNodes.open(db.aantekeningNodes.bestandsnaam());
    } catch (const ClsTabelFout& fout) {
        ShowError(fout.melding());
        return false;
    }
    if (!gelukt) {
        ShowError(MeldingNietOvergenomen());
        return false;
    }
    // The next save packs the table.
    db.aantekeningen.zetDirty(true);
    return true;
}

} // namespace NsAantekeningimport
