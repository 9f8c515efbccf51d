#include "ui/media/TFrmAantekening.h"

#include "Schermafdruk.h"
#include "database/DatabaseTesthulp.h"
#include "settings/Nsinstellingen.h"
#include "ui/Indelingscontrole.h"
#include "util/Nskestrum.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An open tree and the notes window's files in a folder of the test.
class Notitieboom {
public:
    Notitieboom() : m_db(m_boom.maakEnOpen())
    {
        EXPECT_NE(m_db, nullptr);
        Nskestrum::OpenDatabase = m_db.get();
    }
    ~Notitieboom() { Nskestrum::OpenDatabase = nullptr; }

    std::unique_ptr<TFrmAantekening> venster()
    {
        auto v = std::make_unique<TFrmAantekening>(nullptr, map.filePath(u"rubriek.dat"_s));
        v->Layoutbestand = map.filePath(u"kestrum.iniprogram"_s);
        return v;
    }
    QString knopenbestand() const { return m_db->aantekeningNodes.bestandsnaam(); }
    QByteArray knopen() const
    {
        QFile f(knopenbestand());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void schrijfKnopen(const QByteArray& bytes) const
    {
        QFile f(knopenbestand());
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    ClsDatabase& db() { return *m_db; }
    ScriptGebruikersdiensten& diensten() { return m_boom.diensten(); }

    QTemporaryDir map;

private:
    Databasetest::Testboom m_boom;
    std::unique_ptr<ClsDatabase> m_db;
};

QTreeWidgetItem* zoek(QTreeWidget* boom, const QString& titel)
{
    const auto gevonden = boom->findItems(titel, Qt::MatchExactly | Qt::MatchRecursive);
    return gevonden.isEmpty() ? nullptr : gevonden.first();
}

// A node record of the notes tree file.
QByteArray knoop(const QString& titel, uint32_t id, uint32_t kinderen, uint8_t uitgeklapt = 0)
{
    QByteArray b(4, '\0');
    qToLittleEndian<uint32_t>(uint32_t(titel.size() * 2), b.data());
    b.append(reinterpret_cast<const char*>(titel.utf16()), titel.size() * 2);
    QByteArray rest(9, '\0');
    qToLittleEndian<uint32_t>(id, rest.data());
    qToLittleEndian<uint32_t>(kinderen, rest.data() + 4);
    rest[8] = char(uitgeklapt);
    return b + rest;
}

QByteArray aantal(uint32_t n)
{
    QByteArray b(4, '\0');
    qToLittleEndian<uint32_t>(n, b.data());
    return b;
}

} // namespace

TEST(TFrmAantekening, ANoteWrittenUnderACategoryIsReadBackWithItsText)
{
    Notitieboom b;
    {
        auto v = b.venster();
        v->show();
        QApplication::processEvents();
        // No categories file: the six names, written in the code page with CR LF.
        QFile rubriek(b.map.filePath(u"rubriek.dat"_s));
        ASSERT_TRUE(rubriek.open(QIODevice::ReadOnly));
        EXPECT_EQ(rubriek.readAll(), QByteArray("Aantekeningen\r\nBronnen\r\nContacten\r\nLogboek\r\nTe doen\r\nWebpagina's\r\n"));
        EXPECT_EQ(v->tlList->topLevelItemCount(), 6);
        v->tlList->setCurrentItem(zoek(v->tlList, u"Contacten"_s));
        EXPECT_FALSE(v->ButTekstVerwijderen->isEnabled());
        v->ButTekstToevoegenClick();
        EXPECT_TRUE(v->hernoem(u"Smid <i>A & B</i>"_s));
        v->Memo1->setPlainText(u"Jan Smid\nBreestraat 1"_s);
        // A category's name is refused for a note.
        EXPECT_FALSE(v->hernoem(u"Logboek"_s));
        EXPECT_EQ(b.diensten().meldingen().last().tekst, u"Logboek is een gereserveerde naam."_s);
        EXPECT_EQ(v->tlList->currentItem()->text(0), u"Smid <i>A & B</i>"_s);
        const QString html = v->AfdrukHtml();
        EXPECT_TRUE(html.contains(u"<p><i>Smid &lt;i&gt;A &amp; B&lt;/i&gt;</i></p>"_s)) << html.toStdString();
        EXPECT_EQ(html.count(u"<br />"_s), 2);
        for (const int grootte : {10, 15}) {
            Nsinstellingen::PreferencesMain.FontSize = grootte;
            auto w = b.venster();
            w->resize(600, 400);
            w->show();
            QApplication::processEvents();
            const QStringList fouten = Indelingscontrole::Fouten(*w);
            EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
            EXPECT_TRUE(BewaarSchermafdruk(*w, u"FrmAantekening-%1"_s.arg(grootte * 10)));
            w->hide();
            b.db().aantekeningNodes.zetBoomweergave(v.get());
        }
        Nsinstellingen::PreferencesMain.FontSize = 10;
        v->hide();
    }
    auto v = b.venster();
    v->show();
    QApplication::processEvents();
    QTreeWidgetItem* notitie = zoek(v->tlList, u"Smid <i>A & B</i>"_s);
    ASSERT_NE(notitie, nullptr);
    EXPECT_EQ(notitie->parent(), zoek(v->tlList, u"Contacten"_s));
    v->tlList->setCurrentItem(notitie);
    EXPECT_EQ(v->Memo1->toPlainText(), u"Jan Smid\nBreestraat 1"_s);
    EXPECT_TRUE(v->ButTekstVerwijderen->isEnabled());
}

TEST(TFrmAantekening, ADamagedNotesFileIsToldAndNeverWrittenOver)
{
    const QByteArray heel = aantal(2) + knoop(u"Logboek"_s, 0, 1, 1) + knoop(u"Reis"_s, 7, 0);
    const qsizetype titelEinde = 4 + 4 + 14;
    QByteArray reus = aantal(1) + knoop(u"x"_s, 0, 0);
    qToLittleEndian<uint32_t>(0x80000000u, reus.data() + 4);
    QByteArray diep = aantal(100000);
    for (int i = 0; i < 100000; ++i)
        diep += knoop(u"d"_s, 0, 1);
    const struct {
        const char* naam;
        QByteArray bytes;
        const char* melding;   // none: an empty tree, no message
    } gevallen[] = {
        {"leeg", QByteArray(), nullptr},
        {"alleen het aantal", aantal(3), nullptr},
        {"in de lengte", heel.left(6), "Fout in aantekeningenbestand - 1"},
        {"in de titel", heel.left(titelEinde - 3), "Fout in aantekeningenbestand - 2"},
        {"na de titel", heel.left(titelEinde), "Fout in aantekeningenbestand - 3"},
        {"na het tekstnummer", heel.left(titelEinde + 4), "Fout in aantekeningenbestand - 4"},
        {"na het aantal kinderen", heel.left(titelEinde + 8), "Fout in aantekeningenbestand - 5"},
        {"kinderen voorbij het einde", aantal(1) + knoop(u"a"_s, 0, 3), "Fout in aantekeningenbestand - 1"},
        {"titel van 2^31 bytes", reus, "Fout in aantekeningenbestand - 2"},
        {"100.000 niveaus diep", diep, "Fout in aantekeningenbestand"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Notitieboom b;
        b.schrijfKnopen(g.bytes);
        auto v = b.venster();
        v->show();
        QApplication::processEvents();
        const auto meldingen = b.diensten().meldingen();
        if (g.melding == nullptr) {
            EXPECT_TRUE(meldingen.isEmpty());
            EXPECT_FALSE(v->laadFout());
            continue;
        }
        ASSERT_FALSE(meldingen.isEmpty());
        EXPECT_TRUE(meldingen.last().tekst.startsWith(QString::fromUtf8(g.melding))) << meldingen.last().tekst.toStdString();
        EXPECT_TRUE(v->laadFout());
        // Adding a note and leaving the window write nothing over the unread notes.
        v->ButTekstToevoegenClick();
        v->Memo1->setPlainText(u"nieuw"_s);
        v->hide();
        EXPECT_EQ(b.knopen(), g.bytes);
    }
}
