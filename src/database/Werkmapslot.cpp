/*
 * Makes a tree's working folder and takes its lock as one step, moves the remains of a replaced
 * tree to other names, and removes working folders with the lock file last. MaakWerkmapEnNeemSlot
 * is the base: NeemSlotVoorStamboombestand calls it for a tree path, and
 * BewaarRestenVanVervangenStamboom calls it again after moving the held folder away. The outcome
 * is in the returned value, with the error in fout. The file service keeps one last error, so it
 * is read directly after the call that failed, before logging or cleaning up.
 */
#include "database/Werkmapslot.h"

#include "database/Stamboombestanden.h"
#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// basis, or basis with a number after it where that name is taken.
QString vrijeNaam(const QString& basis)
{
    QString naam = basis;
    // Tries "naam", "naam_2", "naam_3" and so on. The count stops at "_999", which is returned
    // without regard to whether it is taken.
    for (int n = 2; Bestandsdiensten().bestaat(naam) && n < 1000; ++n)
        naam = basis + u'_' + QString::number(n);
    return naam;
}

QString vervangenNaam(const QString& werkmap, const QString& achtervoegsel)
{
    return vrijeNaam(werkmap + QString::fromUtf16(VervangenWerkmap) + achtervoegsel);
}

QString nu()
{
    // Local time to the second; two folders kept within the same second are told apart by the
    // number vrijeNaam adds.
    return QDateTime::currentDateTime().toString(u"yyyyMMdd_HHmmss"_s);
}

} // namespace

Werkmapslot MaakWerkmapEnNeemSlot(ClsStamboomslot& slot, const QString& werkmap, int& fout, QString* weigerendeMap)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    fout = 0;
    const auto weigert = [&](const QString& map) {
        if (weigerendeMap)
            *weigerendeMap = map;
    };
    // A take that fails on the disk leaves no empty folder of its own behind; one that was
    // there, or holds anything, stays.
    const bool eigenMap = diensten.bestaatZeker(werkmap) == std::optional<bool>(false);
    // Runs after fout has been filled, so an error of this clean-up does not replace the one
    // reported. If the check above gave no answer, the folder counts as not our own and stays.
    const auto mislukt = [&] {
        if (eigenMap)
            diensten.verwijderLegeMap(werkmap);
        return Werkmapslot::Schijffout;
    };
    // Another round follows only when the folder vanished between make and take. A take that
    // succeeds in a later round leaves fout and weigerendeMap from the earlier one, so they mean
    // something only when the result is not Genomen.
    for (int poging = 0; poging < 10; ++poging) {
        if (!diensten.maakMap(werkmap)) {
            fout = diensten.laatsteFout();
            ClsLog::Instantie().Fout(u"Werkmap "_s + werkmap + u": kan niet gemaakt worden: "_s + diensten.foutTekst(fout));
            weigert(MapVanSysteempad(werkmap));
            return Werkmapslot::Schijffout;
        }
        if (slot.neem(werkmap))
            return Werkmapslot::Genomen;
        fout = diensten.laatsteFout();
        weigert(werkmap);
        // The folder is still there, so the refusal concerns the lock itself and making the folder
        // again would not help.
        if (diensten.isMap(werkmap))
            break;
    }
    // Tells a lock held by another session from a failing disk. Only the latter cleans up, since a
    // held folder belongs to its holder.
    return ClsStamboomslot::IsGenomen(werkmap) ? Werkmapslot::InGebruik : mislukt();
}

Werkmapslot NeemSlotVoorStamboombestand(ClsStamboomslot& slot, const QString& stamboompad, int& fout,
                                        QString* weigerendeMap)
{
    return MaakWerkmapEnNeemSlot(slot, WerkmapVanStamboom(stamboompad), fout, weigerendeMap);
}

QString BewaarAlsVervangen(const QString& map, const QString& werkmap)
{
    const QString naam = vervangenNaam(werkmap, nu());
    if (Bestandsdiensten().hernoem(map, naam)) {
        ClsLog::Instantie().Schrijf(u"Werkmap "_s + map + u" van een vervangen stamboom bewaard als "_s + naam);
        return naam;
    }
    // Logging may change the last error, so it is put back afterwards:
    // BewaarRestenVanVervangenStamboom reads it after an empty result.
    const int fout = Bestandsdiensten().laatsteFout();
    ClsLog::Instantie().Fout(u"Werkmap "_s + map + u" van een vervangen stamboom niet hernoemd naar "_s + naam + u": "_s
                             + Bestandsdiensten().foutTekst(fout));
    Bestandsdiensten().zetLaatsteFout(fout);
    return {};
}

void MeldRestenVanVervangenStamboom(const QString& stamboompad, const QStringList& bewaard)
{
    if (bewaard.isEmpty())
        return;
    ShowInformation(Vertaal(u"Wat er van de vervangen stamboom "_s) + stamboompad
                    + Vertaal(u" over was (wijzigingen die nog niet in het stamboombestand bewaard waren), is bewaard in:"_s)
                    + u"\r\n"_s + bewaard.join(u"\r\n"_s) + u"\r\n\r\n"_s
                    + Vertaal(u"Het hoort bij de vervangen stamboom en wordt niet aangeboden als u de nieuwe opent."_s));
}

// The caller already holds the lock of the working folder in slot. On Genomen it holds it still,
// or again on a new folder; on InGebruik the lock was given up and another session has it.
Werkmapslot BewaarRestenVanVervangenStamboom(ClsStamboomslot& slot, const QString& stamboompad, int& fout,
                                             QString* weigerendeMap)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const QString werkmap = WerkmapVanStamboom(stamboompad);
    const QString map = MapVanSysteempad(werkmap);
    fout = 0;
    QStringList bewaard;
    // Edits set aside of the tree there: they keep the time they were set aside.
    const QString opzij = NaamVanSysteempad(werkmap) + QString::fromUtf16(OpzijGezetteWerkmap);
    for (const ClsMapItem& item : diensten.zoekInMap(map, opzij + u'*')) {
        // The name must really begin with opzij, because the part after it is cut off by length
        // below. So "_0xB7E4C350_familie_bewaard_" plus a time becomes
        // "_0xB7E4C350_familie_vervangen_" plus that same time.
        if (!item.isMap || item.isSymbolischeLink || !item.naam.startsWith(opzij))
            continue;
        const QString naam = vervangenNaam(werkmap, item.naam.mid(opzij.size()));
        if (diensten.hernoem(map + item.naam, naam)) {
            ClsLog::Instantie().Schrijf(u"Opzij gezette werkmap "_s + map + item.naam + u" van een vervangen stamboom bewaard als "_s + naam);
            bewaard << naam;
        } else {
            ClsLog::Instantie().Fout(u"Opzij gezette werkmap "_s + map + item.naam + u" niet hernoemd naar "_s + naam
                                     + u": "_s + diensten.laatsteFoutTekst());
        }
    }
    // Stays as it is when the folder holds only "ZL" or carries the import mark: then nothing is
    // moved and the caller's lock is not touched.
    Werkmapslot uitkomst = Werkmapslot::Genomen;
    // A killed session's folder moves whole, held: its lock goes with it, and is taken again
    // on the folder made anew.
    if (!IsWerkmapAlleenSlot(werkmap) && !diensten.bestaat(werkmap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam))) {
        if (const QString naam = BewaarAlsVervangen(werkmap, werkmap); !naam.isEmpty()) {
            bewaard << naam;
            // Must come between the move and the new take: slot still holds the lock in the folder
            // that was moved, and has to be free before it can take the one in the new folder.
            slot.geefVrij();
            uitkomst = MaakWerkmapEnNeemSlot(slot, werkmap, fout, weigerendeMap);
        } else {
            // It stays, and nothing is written over the tree whose work it holds.
            fout = diensten.laatsteFout();
            if (weigerendeMap)
                *weigerendeMap = map;
            uitkomst = Werkmapslot::Schijffout;
        }
    }
    // Comes after the lock is taken again, so the message does not hold up the take. It is shown
    // after a refusal too, since the folders in the list have been moved by then.
    MeldRestenVanVervangenStamboom(stamboompad, bewaard);
    return uitkomst;
}

void LeegWerkmapBuitenSlot(const QString& werkmap)
{
    WandelDoorMap(werkmap, Bestandsattribuut::Normaal);
    const QString slot = QString::fromUtf16(Slotbestandsnaam);
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(werkmap, u"*"_s)) {
        if (item.naam == u"."_s || item.naam == u".."_s || item.naam == slot)
            continue;
        const QString pad = werkmap + u'/' + item.naam;
        // A link to a folder goes to the other branch, so that the folder it points to is not
        // emptied along with this one.
        if (item.isMap && !item.isSymbolischeLink)
            VerwijderBestandenUitMap(pad, false, {});
        else
            VerwijderBestand(pad);
    }
}

bool VerwijderWerkmapOnderSlot(const QString& werkmap)
{
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (!diensten.isMap(werkmap))
        return true;
    // Guards against emptying an ordinary folder through a wrong path. The marker may stand
    // anywhere in the path, not just in its last part.
    if (!werkmap.contains(QString::fromUtf16(Werkmapmarkering)))
        return false;
    ClsStamboomslot slot;
    if (!slot.neem(werkmap))
        return !diensten.isMap(werkmap);   // held, or gone with a session's close meanwhile
    VerwijderWerkmapSlotLaatst(werkmap);
    // The removal returns nothing, so the folder itself is looked at: false means that something
    // of it stayed.
    return !diensten.isMap(werkmap);
}

void VerwijderWerkmapSlotLaatst(const QString& werkmap)
{
    LeegWerkmapBuitenSlot(werkmap);
    // By now only the lock's file is left; this call takes it and the folder itself.
    VerwijderBestandenUitMap(werkmap, false, {});
}
