#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// One record class's table, written once: from it come the create text, the JSON keys,
// the defaults and the strict reader. Adding a record class means writing its table.

enum class AlanTuru { Tamsayi, Ondalik, Metin, Tarih, Mantiksal };

enum class AlanYeri {
    Kolon,      // an own column of the table, in the create text
    OrtakKolon, // one of the eight common columns that KavSqlite appends
    Bellek,     // travels in JSON and memory only; dropped when written to the table
    SadeceKolon // a column of the table that the record neither reads nor writes
};

struct AlanTanimi
{
    // The kind follows the type word (integer, double, text, datetime) unless given.
    AlanTanimi(QString ad, QString sqlTuru);
    AlanTanimi(QString ad, QString sqlTuru, AlanTuru tur);

    QString ad;       // column name and JSON key, letter case included
    QString sqlTuru;  // type word exactly as the table spells it
    AlanTuru tur;
    AlanYeri yer = AlanYeri::Kolon;
    QVariant varsayilan;       // constructor default; null leaves the field empty
    bool varsayilanSimdi = false; // default is the local time the record is made
    bool varsayilanGuid = false;  // default is a new version-4 UUID
    QVariant okumaVarsayilani; // given when a read finds the key absent or null
    bool zorunlu = false;      // a read without it fails

    // Chainable adjustments for the table literals.
    AlanTanimi &vars(const QVariant &v) { varsayilan = v; return *this; }
    AlanTanimi &simdi() { varsayilanSimdi = true; return *this; }
    AlanTanimi &yeniGuid() { varsayilanGuid = true; return *this; }
    AlanTanimi &okumaVars(const QVariant &v) { okumaVarsayilani = v; return *this; }
    AlanTanimi &gerekli() { zorunlu = true; return *this; }
    AlanTanimi &bellek() { yer = AlanYeri::Bellek; return *this; }
    AlanTanimi &ortak() { yer = AlanYeri::OrtakKolon; return *this; }
    AlanTanimi &alanDegil() { yer = AlanYeri::SadeceKolon; return *this; }
    bool alanMi() const { return yer != AlanYeri::SadeceKolon; }

    static AlanTuru turBul(const QString &sqlTuru);
};

// A field that lives only in memory and JSON.
AlanTanimi BellekAlani(QString ad, AlanTuru tur);

class KayitTanimi
{
public:
    // tabloAdi empty: a record without a table (no create text).
    KayitTanimi(QString tabloAdi, QVector<AlanTanimi> alanlar);

    const QString &tabloAdi() const { return m_tabloAdi; }
    const QVector<AlanTanimi> &alanlar() const { return m_alanlar; }
    int indeks(const QString &ad) const { return m_indeks.value(ad, -1); }
    const AlanTanimi &alan(int i) const { return m_alanlar.at(i); }

    // "CREATE TABLE IF NOT EXISTS T (" + own columns each ended by a comma.
    QString tableQuery() const;
    // The keys of the record's map: every field, columns the record does not map left out.
    QStringList jsonAnahtarlari() const;
    // The same fields' indexes in key order, so a map of them is built by appending.
    const QVector<int> &jsonSirasi() const { return m_jsonSirasi; }

    // The eight common columns, as fields of a record that maps them: IS_SYNC 0 and the
    // two dates the local time of making, the rest empty.
    static QVector<AlanTanimi> ortakAlanlar();

private:
    QString m_tabloAdi;
    QVector<AlanTanimi> m_alanlar;
    QHash<QString, int> m_indeks;
    QVector<int> m_jsonSirasi;
};
