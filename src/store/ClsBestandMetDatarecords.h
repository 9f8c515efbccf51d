#pragma once
// A data-record table over one record type: each slot holds the record's bytes, so their
// length alone decides the file's layout (see ClsDatarecordbestand and NsRecordbytes).

#include "store/ClsDatarecordbestand.h"
#include "store/NsRecordbytes.h"

#include <array>

template <NsRecordbytes::Opslaanbaar T>
class ClsBestandMetDatarecords : public ClsDatarecordbestand {
public:
    static constexpr uint32_t Recordbytes = NsRecordbytes::lengte<T>();

    ClsBestandMetDatarecords(const QString& alias, int32_t nummer, int32_t modus)
        : ClsDatarecordbestand(alias, nummer, modus, Recordbytes)
    {
    }

    // One of RecordVerwijderd (the record is filled all the same), RecordLevend,
    // RecordnummerTeHoog, RecordOnleesbaar; for the last two the record is left as it was.
    int32_t leesRecord(T& record, uint32_t n)
    {
        if constexpr (NsRecordbytes::RuwRecord<T> && !NsRecordbytes::SchrijftZichzelf<T>) {
            return leesRecordBytes(&record, n);
        } else {
            std::array<uint8_t, Recordbytes> bytes{};
            const int32_t resultaat = leesRecordBytes(bytes.data(), n);
            if (resultaat == RecordLevend || resultaat == RecordVerwijderd)
                record = NsRecordbytes::uitBytes<T>(bytes.data());
            return resultaat;
        }
    }
    // doe(i, record) for each i in [0, aantal) whose slot nummer(i) holds a live record, read
    // as leesRecord reads it, under one shared hold: a walk over many records on each of
    // several threads takes the lock once, not once a record.
    template <class Nummer, class Doe>
    void bezoekLevendeRecords(size_t aantal, Nummer&& nummer, Doe&& doe)
    {
        LeesGrendel grendel(slot());
        for (size_t i = 0; i < aantal; ++i) {
            T record;
            if (leesRecord(record, nummer(i)) == RecordLevend)
                doe(i, static_cast<const T&>(record));
        }
    }
    // Overwrites slot n, which becomes live. False under the write guard or for a slot the
    // table does not have.
    bool schrijfRecord(const T& record, uint32_t n, bool markeerDirty)
    {
        std::array<uint8_t, Recordbytes> bytes{};
        NsRecordbytes::naarBytes(record, bytes.data());
        return schrijfRecordBytes(bytes.data(), n, markeerDirty);
    }
    // Appends a live slot; its number is aantal() before the call. False under the write guard.
    bool voegNieuwRecordToeAanHetEindeVanHetDatabestand(const T& record, bool markeerDirty)
    {
        std::array<uint8_t, Recordbytes> bytes{};
        NsRecordbytes::naarBytes(record, bytes.data());
        return voegRecordBytesToe(bytes.data(), markeerDirty);
    }
};
