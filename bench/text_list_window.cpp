// The text-list window's total overview of the places (every place with the persons who use
// it, as the page the window shows) on the synthetic tree with its long tails, at two sizes
// ten times apart (default 100000 and 1000000, or the sizes on the command line): wall and
// processor time, the cost per person, the page's size and a fingerprint of it, the time
// to make the page's UTF-8 (what the window writes), and the peak memory; then the page
// again with the tree in direct mode, as the program holds it.

#include "Benchhulp.h"
#include "SynthetischeStamboom.h"
#include "ui/media/TFrmOnderhoud.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void meld(const char* stap, uint32_t aantal, const Klokken& k)
{
    std::printf("%-40s %8.3f s wall %8.3f s cpu  %8.3f us/person  peak %6ld MiB\n", stap, k.wand(), k.cpu(),
                k.wand() * 1e6 / aantal, piekMiB());
}

int draai(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    for (const uint32_t aantal : groottesUitArgumenten(argc, argv)) {
        QTemporaryDir map;
        const Klokken bouwtijd;
        auto db = tekstlijstenboom(map.filePath(u"Tekstlijsten.kstf"_s), aantal);
        if (!db) {
            std::printf("fout: de stamboom kon niet gemaakt worden\n");
            return 1;
        }
        meld("tree built", aantal, bouwtijd);
        TFrmOnderhoud venster(nullptr);
        venster.Layoutbestand = map.filePath(u"kestrum.iniprogram"_s);
        venster.zetLijst(6);
        QString html;
        {
            Klokken k;
            html = venster.TotaaloverzichtHtml();
            meld("total overview of the places (page)", aantal, k);
        }
        std::printf("  page of %lld characters, fingerprint %s\n", static_cast<long long>(html.size()),
                    QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(html.utf16()), html.size() * 2),
                                             QCryptographicHash::Sha256)
                        .toHex()
                        .left(16)
                        .constData());
        {
            Klokken k;
            const QByteArray utf8 = html.toUtf8();
            meld("the page as UTF-8", aantal, k);
            std::printf("  %lld bytes\n", static_cast<long long>(utf8.size()));
        }
        html = QString();
        // The program holds an open tree in direct mode, where the relations come from the file.
        if (!db->zetBulkModus(Directmodus, true)) {
            std::printf("fout: geen directe modus\n");
            return 1;
        }
        {
            Klokken k;
            html = venster.TotaaloverzichtHtml();
            meld("the same page, tree in direct mode", aantal, k);
        }
        std::printf("  fingerprint %s\n",
                    QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(html.utf16()), html.size() * 2),
                                             QCryptographicHash::Sha256)
                        .toHex()
                        .left(16)
                        .constData());
        Nskestrum::OpenDatabase = nullptr;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return draaiMetFoutmelding(draai, argc, argv);
}
