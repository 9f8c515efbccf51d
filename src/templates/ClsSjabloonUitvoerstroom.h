#pragma once
// The output of a _WRITBEGI block that grew long (a report of a whole tree) on its way to
// its file: past a bound the text in memory goes, as the UTF-8 the file will hold, into a
// temporary file in the run's folder through the crash-safe writer, so that the output is
// never held whole. The block's end settles the file's name and mode (ZetInPlaats); a
// stream that is dropped (a cancelled run, a block without a file name) removes its
// temporary file and leaves the folder as it was.

#include "platform/ClsVeiligBestand.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

class ClsSjabloonPadcontrole;

class ClsSjabloonUitvoerstroom {
public:
    // The characters a block's output holds in memory before it goes to the stream (the
    // writer's in-line test holds the same number).
    static constexpr qsizetype Drempel = qsizetype(1) << 20;

    // The temporary file is made in map (the run's folder) at the first write.
    explicit ClsSjabloonUitvoerstroom(QString map);
    ClsSjabloonUitvoerstroom(const ClsSjabloonUitvoerstroom&) = delete;
    ClsSjabloonUitvoerstroom& operator=(const ClsSjabloonUitvoerstroom&) = delete;

    // Appends the text to the temporary file and empties it; a failure raises
    // std::runtime_error, as a report file's write does.
    void Schrijf(QString& tekst);
    // The text as UTF-8 (as NsTekstcodec::naarUtf8 gives it), made in ruimte: a writer that
    // encodes piece after piece keeps one buffer rather than taking fresh memory each time.
    static QByteArrayView NaarUtf8(QStringView tekst, QByteArray& ruimte);
    // Whether anything went to the temporary file.
    bool Begonnen() const { return m_bestand != nullptr; }
    // The characters written so far.
    int64_t Tekens() const { return m_tekens; }
    // The fingerprint of the bytes written so far (ClsUitvoerregister's), read back from the
    // temporary file: only a record asks for it, so a run without one pays nothing.
    QByteArray Vingerafdruk();

    // Puts the content at pad in the file mode (ClsSjabloonBestand's), inside the folder
    // toegestaan: the temporary file is renamed into place (a file that must stay or holds
    // the same bytes already is kept and the temporary file dropped), or appended to the
    // file that is there. The message of a failure, else empty.
    QString ZetInPlaats(const QString& pad, int32_t modus, const QString& toegestaan,
                        ClsSjabloonPadcontrole* controle);

private:
    void schrijfBytes(QByteArrayView bytes);
    void schrijfUtf8(QStringView tekst) { schrijfBytes(NaarUtf8(tekst, m_utf8)); }
    // Writes a high surrogate still held: the text is complete.
    void sluitTekst();
    // Whether the file at pad holds exactly the bytes of the temporary file.
    bool zelfdeInhoud(const QString& pad);
    // Copies the temporary file's bytes behind what the file at pad holds (mode) through the
    // report file writer, with its checks.
    void kopieerNaar(const QString& pad, int32_t modus, const QString& toegestaan, ClsSjabloonPadcontrole* controle);

    QString m_map;
    std::unique_ptr<ClsVeiligBestand> m_bestand;
    // A high surrogate that ended the last write, held until its partner comes.
    char16_t m_halfPaar = 0;
    bool m_nulGezien = false;
    int64_t m_tekens = 0;
    QByteArray m_utf8;
};
