#pragma once
// A tree of the previous format, written by the test byte by byte: the 1,956-byte leading
// record (stamp, the word at 4, the flag word at 908, the person count at 1180) and the
// entries of its component files. The old data tables (persons, births, deaths, facts,
// materials, relations) are a 20-byte header and slots of a status word and the record;
// the link and relation index files a 20-byte header and the records. The text tables, the
// properties file and the twelve files copied unchanged keep their format between the two,
// so they are taken from a tree this program makes.

#include "database/ClsDatabase.h"
#include "database/Stamboombestanden.h"
#include "store/ClsFeitRecord.h"
#include "store/ClsKoppelingRecord.h"
#include "store/ClsMateriaalRecord.h"
#include "store/ClsRelatieIndexRecord.h"
#include "store/ClsRelatieRecord.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <memory>
#include <set>

namespace Oudestamboomtest {

inline void zetWoord(QByteArray& bytes, int positie, uint32_t waarde)
{
    qToLittleEndian<uint32_t>(waarde, bytes.data() + positie);
}

// An old person record of 144 bytes with its id and the fields a test looks at.
struct OudePersoon {
    QByteArray bytes = QByteArray(144, '\0');
    explicit OudePersoon(uint32_t id) { zetWoord(bytes, 0, id); }
    OudePersoon& woord(int positie, uint32_t waarde)
    {
        zetWoord(bytes, positie, waarde);
        return *this;
    }
    OudePersoon& byte(int positie, uint8_t waarde)
    {
        bytes[positie] = char(waarde);
        return *this;
    }
};

// The 26 text tables, the properties file and the twelve files copied unchanged, from a
// tree made here with a few texts in it.
struct Ongewijzigd {
    QMap<QString, QByteArray> bestanden;   // by suffix (".ini", "_aa.ksf", ...)
    QStringList voornamen{QStringLiteral("Jan"), QStringLiteral("Grietje")};
};

inline Ongewijzigd maakOngewijzigdeBestanden()
{
    static const Ongewijzigd gemaakt = [] {
        Ongewijzigd uit;
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("Bron.kstf"));
        {
            ClsDatabase maker(pad, Directmodus);
            maker.nieuweStamboom(QString());
        }
        ClsDatabase db(pad, Directmodus);
        if (!db.openStamboom(false))
            return uit;
        for (const QString& v : uit.voornamen)
            db.voornamen.tekstId(v, true);
        db.achternamen.tekstId(QStringLiteral("Jansen"), true);
        db.plaatsen.tekstId(QStringLiteral("Utrecht"), true);
        db.notities.tekstId(QStringLiteral("Een notitie"), true);
        const auto lees = [&](const QString& einde) {
            QFile f(db.basisPad + einde);
            if (f.open(QIODevice::ReadOnly))
                uit.bestanden[einde] = f.readAll();
        };
        lees(QStringLiteral(".ini"));
        for (const char16_t* a : {u"_aa", u"_an", u"_bp", u"_br", u"_cd", u"_ct", u"_fu", u"_gt", u"_hh", u"_ld",
                                  u"_mt", u"_mu", u"_nt", u"_ol", u"_op", u"_os", u"_oz", u"_pk", u"_pl", u"_rd",
                                  u"_rl", u"_st", u"_ti", u"_uz", u"_vn", u"_vv", u"_at", u"_ci", u"_gr", u"_mm",
                                  u"_mv", u"_cii", u"_gri", u"_makp", u"_mmi", u"_mvi", u"_grkp", u"_sfkp"})
            lees(QString::fromUtf16(a) + QStringLiteral(".ksf"));
        return uit;
    }();
    return gemaakt;
}

// The old tree: records go in with their status word (0 live).
class OudeStamboom {
public:
    uint32_t stempel = 0xB7E4E000u;
    uint32_t woord4 = 0x12345678u;
    uint32_t vlaggen = 0;
    uint32_t personenInKop = 0;

    void persoon(const OudePersoon& p, uint32_t status = 0) { slot(u"_sp.ksf", p.bytes, status); }
    void geboorte(const std::array<uint32_t, 10>& woorden, uint32_t status = 0) { slot(u"_sr.ksf", woordenVan(woorden), status); }
    void overlijden(const std::array<uint32_t, 10>& woorden, uint32_t status = 0) { slot(u"_so.ksf", woordenVan(woorden), status); }
    void feit(const QByteArray& bytes64, uint32_t status = 0) { slot(u"_sf.ksf", bytes64, status); }
    void materiaal(const QByteArray& bytes24, uint32_t status = 0) { slot(u"_ma.ksf", bytes24, status); }
    void relatie(const ClsRelatieRecord& r, uint32_t status = 0, uint32_t slotVoorIndex = UINT32_MAX)
    {
        const auto b = r.naarBytes();
        const uint32_t n = aantalSlots(u"_sh.ksf", 76);
        slot(u"_sh.ksf", QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size())), status);
        ClsRelatieIndexRecord ir(r.Persoon1Id, r.Persoon2Id, slotVoorIndex == UINT32_MAX ? n : slotVoorIndex, r.RelatieId);
        if (status == 0)
            m_xhi.push_back(ir);
    }
    void koppeling(const ClsKoppelingRecord& k) { m_kp.push_back(k); }
    // A file's bytes as given, instead of what the records make.
    void bestand(const QString& achtervoegsel, const QByteArray& inhoud) { m_eigen[achtervoegsel] = inhoud; }
    void laatWeg(const QString& achtervoegsel) { m_weg.insert(achtervoegsel); }

    QByteArray bestandsinhoud(const QString& a) const
    {
        if (m_eigen.contains(a))
            return m_eigen[a];
        if (a == QStringLiteral("_kp.ksf") || a == QStringLiteral("_xhi.ksf")) {
            QByteArray b(20, '\0');
            if (a == QStringLiteral("_kp.ksf")) {
                std::vector<ClsKoppelingRecord> kp = m_kp;
                std::stable_sort(kp.begin(), kp.end(), ClsKoppelingRecordVolledigVergelijk());
                for (const auto& k : kp)
                    b.append(reinterpret_cast<const char*>(&k), sizeof k);
            } else {
                std::vector<ClsRelatieIndexRecord> xhi = m_xhi;
                std::stable_sort(xhi.begin(), xhi.end(), ClsRelatieIndexRecordVergelijk());
                for (const auto& r : xhi)
                    b.append(reinterpret_cast<const char*>(&r), sizeof r);
            }
            return b;
        }
        if (m_tabellen.contains(a))
            return m_tabellen[a];
        if (a == QStringLiteral("_sp.ksf") || a == QStringLiteral("_sr.ksf") || a == QStringLiteral("_so.ksf")
            || a == QStringLiteral("_sf.ksf") || a == QStringLiteral("_ma.ksf") || a == QStringLiteral("_sh.ksf"))
            return QByteArray(20, '\0');
        return maakOngewijzigdeBestanden().bestanden.value(a);
    }

    static QStringList achtervoegsels()
    {
        QStringList lijst{QStringLiteral(".ini")};
        for (const char16_t* a : {u"_aa", u"_an", u"_at", u"_bp", u"_br", u"_cd", u"_ci", u"_cii", u"_ct", u"_fu",
                                  u"_grkp", u"_gr", u"_gri", u"_gt", u"_hh", u"_kp", u"_ld", u"_ma", u"_makp", u"_mm",
                                  u"_mmi", u"_mt", u"_mu", u"_mv", u"_mvi", u"_nt", u"_ol", u"_op", u"_os", u"_oz",
                                  u"_pk", u"_pl", u"_rd", u"_rl", u"_sf", u"_sfkp", u"_sh", u"_so", u"_sp", u"_sr",
                                  u"_st", u"_ti", u"_uz", u"_vn", u"_vv", u"_xhi"})
            lijst.append(QString::fromUtf16(a) + QStringLiteral(".ksf"));
        return lijst;
    }

    // The container bytes.
    QByteArray container() const
    {
        QByteArray uit(1956, '\0');
        zetWoord(uit, 0, stempel);
        zetWoord(uit, 4, woord4);
        zetWoord(uit, 908, vlaggen);
        zetWoord(uit, 1180, personenInKop);
        for (const QString& a : achtervoegsels()) {
            if (m_weg.contains(a))
                continue;
            const QString naam = QStringLiteral("file") + a;
            const QByteArray inhoud = bestandsinhoud(a);
            QByteArray w(4, '\0');
            zetWoord(w, 0, uint32_t(naam.size()));
            uit += w;
            for (const QChar c : naam) {
                uit.append(char(c.unicode() & 0xFF));
                uit.append(char(c.unicode() >> 8));
            }
            zetWoord(w, 0, uint32_t(inhoud.size()));
            uit += w;
            uit += inhoud;
        }
        return uit;
    }

    bool schrijf(const QString& pad) const
    {
        QFile f(pad);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(container()) == container().size();
    }

private:
    static QByteArray woordenVan(const std::array<uint32_t, 10>& woorden)
    {
        QByteArray b(40, '\0');
        for (int i = 0; i < 10; ++i)
            zetWoord(b, 4 * i, woorden[size_t(i)]);
        return b;
    }
    uint32_t aantalSlots(const char16_t* a, int lengte) const
    {
        const QString s = QString::fromUtf16(a);
        return m_tabellen.contains(s) ? uint32_t((m_tabellen[s].size() - 20) / lengte) : 0;
    }
    void slot(const char16_t* a, const QByteArray& record, uint32_t status)
    {
        QByteArray& b = m_tabellen[QString::fromUtf16(a)];
        if (b.isEmpty())
            b = QByteArray(20, '\0');
        QByteArray w(4, '\0');
        zetWoord(w, 0, status);
        b += w;
        b += record;
    }

    QMap<QString, QByteArray> m_tabellen;
    QMap<QString, QByteArray> m_eigen;
    std::set<QString> m_weg;
    std::vector<ClsKoppelingRecord> m_kp;
    std::vector<ClsRelatieIndexRecord> m_xhi;
};

} // namespace Oudestamboomtest
