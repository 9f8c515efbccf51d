#pragma once
// One media file of a person as a template sees it: its path, title, the name the report
// refers to it by, its picture kind and its size in pixels.

#include <QString>
#include <cstdint>

enum MemoSoort : int32_t {
    MemoOnbepaald = 0,
    MemoBitmap = 1,
    MemoJpeg = 2,
    MemoGif = 3,
    MemoAfbeelding = 4,
    MemoGeenAfbeelding = 5,
};

class ClsSjabloonMemo {
public:
    ClsSjabloonMemo(const QString& pad, const QString& titel);
    virtual ~ClsSjabloonMemo() = default;

    virtual int32_t Breedte() const { return m_breedte; }
    virtual int32_t Hoogte() const { return m_hoogte; }
    // The first of these three decides the output name; later calls do nothing.
    virtual void NaamZonderKopie();
    virtual void NaamOngewijzigd();
    // Copies the file into map under its safe name (an existing file there stays); with
    // alleSoorten false only pictures are copied.
    void KopieerNaarMap(bool alleSoorten, const QString& map);

    // Reads the picture size once; a file that is missing leaves -1. A picture that cannot
    // be read raises std::runtime_error "Fout in bestand <pad>: <reason>".
    void LeesAfmetingen();
    static MemoSoort SoortVanExtensie(const QString& extensie);
    // Letters, digits, "." and "-" stay, anything else becomes "_"; then A-Z are lowered.
    static QString MaakVeiligeNaam(const QString& naam);

    const QString& Titel() const { return m_titel; }
    const QString& Pad() const { return m_pad; }
    const QString& Uitvoernaam() const { return m_uitvoernaam; }
    const QString& Bestandsnaam() const { return m_bestandsnaam; }
    MemoSoort Soort() const { return m_soort; }
    bool Geladen() const { return m_geladen; }

private:
    void bepaalSoort();

    int32_t m_hoogte = -1;
    int32_t m_breedte = -1;
    bool m_voorbereid = false;
    QString m_bestandsnaam;
    QString m_uitvoernaam;
    QString m_titel;
    QString m_pad;
    bool m_geladen = false;
    MemoSoort m_soort = MemoOnbepaald;
};
