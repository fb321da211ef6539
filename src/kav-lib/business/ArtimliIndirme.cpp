#include "ArtimliIndirme.h"

#include "BaseRepository.h"
#include "IndirmeIlerlemesi.h"
#include "KavHata.h"
#include "KavSql.h"
#include "Static.h"
#include "TamIndirme.h"
#include "VeritabaniBaglantisi.h"

#include <QDebug>
#include <QHash>
#include <QIODevice>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <limits>
#include <memory>
#include <qcoro/qcorofuture.h>
#include <utility>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <vector>

namespace {

// The body in blocks for rapidjson's reader, which asks one character at a time.
class AygitAkisi
{
public:
    using Ch = char;

    explicit AygitAkisi(QIODevice &aygit)
        : m_aygit(aygit)
        , m_tampon(1 << 16, Qt::Uninitialized)
    {
        doldur();
    }

    Ch Peek() const { return m_p < m_son ? *m_p : '\0'; }
    Ch Take()
    {
        if (m_p >= m_son)
            return '\0';
        const Ch c = *m_p++;
        if (m_p == m_son)
            doldur();
        return c;
    }
    size_t Tell() const { return m_okunan - size_t(m_son - m_p); }
    bool okunamadi() const { return m_hata; }

    // only read
    Ch *PutBegin() { return nullptr; }
    void Put(Ch) { }
    void Flush() { }
    size_t PutEnd(Ch *) { return 0; }

private:
    void doldur()
    {
        const qint64 n = m_aygit.read(m_tampon.data(), m_tampon.size());
        if (n < 0)
            m_hata = true;
        m_p = m_tampon.constData();
        m_son = m_p + std::max<qint64>(n, 0);
        m_okunan += size_t(std::max<qint64>(n, 0));
    }

    QIODevice &m_aygit;
    QByteArray m_tampon;
    const char *m_p = nullptr;
    const char *m_son = nullptr;
    size_t m_okunan = 0;
    bool m_hata = false;
};

// The events of the body: the envelope's code and message, and the rows of the lists the
// tables name, handed over one group at a time. Everything else is read and passed over.
// Values are those KavJson reads: integers apart from reals, null as an invalid variant.
class Birlestirici
{
public:
    Birlestirici(QList<ArtimliIndirme::Tablo> &tablolar, quint64 nesil, ArtimliIndirme::Ilerleme ilerleme = {})
        : m_tablolar(tablolar)
        , m_nesil(nesil)
        , m_ilerleme(std::move(ilerleme))
    {
        for (qsizetype i = 0; i < tablolar.size(); ++i) {
            m_listeler.push_back({ tablolar.at(i).guncellenen, i, false });
            m_listeler.push_back({ tablolar.at(i).yeni, i, true });
        }
        m_eklenen.resize(size_t(tablolar.size()));
        // A table empty when the merge starts holds only what this answer inserts: its keys
        // need no lookups (the first download of a device, the largest).
        m_bosBasladi.resize(size_t(tablolar.size()), false);
        for (qsizetype i = 0; i < tablolar.size(); ++i) {
            try {
                QSqlQuery q = KavSql::calistir(veritabani(),
                    QStringLiteral("select exists(select 1 from ") + tablolar.at(i).depo->tabloAdi()
                        + QLatin1Char(')'));
                m_bosBasladi[size_t(i)] = q.next() && q.value(0).toInt() == 0;
            } catch (const VeritabaniHatasi &) {
                // looked up per group, where the failure is reported
            }
        }
        m_sonuc.zarf.Sonuc.reset();
        m_sonuc.zarf.SonucMesaji.reset();
    }

    ArtimliIndirme::AkisSonucu oku(QIODevice &govde)
    {
        AygitAkisi akis(govde);
        m_akis = &akis;
        m_boyut = govde.isSequential() ? 0 : govde.size();
        rapidjson::Reader okuyucu;
        const rapidjson::ParseResult r
            = okuyucu.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag>(akis, *this);
        if (akis.okunamadi())
            m_sonuc.bozuk = QStringLiteral("Cevap dosyası okunamadı: ") + govde.errorString();
        else if (r.IsError() && m_sonuc.bozuk.isEmpty())
            m_sonuc.bozuk = QStringLiteral("Cevap JSON değil: %1 (%2. bayt)")
                                .arg(QString::fromUtf8(rapidjson::GetParseError_En(r.Code())))
                                .arg(r.Offset());
        m_akis = nullptr;
        if (m_sonuc.bozuk.isEmpty()) {
            for (const Liste &l : m_listeler) {
                if (!l.goruldu)
                    bicim((m_sonucJson ? QStringLiteral("Cevapta liste yok: ")
                                       : QStringLiteral("Cevap bir nesne değil: "))
                        + l.ad);
            }
        }
        return std::move(m_sonuc);
    }

    bool Null() { return deger(QVariant()); }
    bool Bool(bool b) { return deger(b); }
    bool Int(int i) { return deger(qlonglong(i)); }
    bool Uint(unsigned u) { return deger(qlonglong(u)); }
    bool Int64(int64_t i) { return deger(qlonglong(i)); }
    bool Uint64(uint64_t u)
    {
        // past qlonglong KavJson reads the number as a real
        return u <= uint64_t(std::numeric_limits<qlonglong>::max()) ? deger(qlonglong(u)) : deger(double(u));
    }
    bool Double(double d) { return deger(d); }
    bool RawNumber(const char *, rapidjson::SizeType, bool) { return false; }
    bool String(const char *s, rapidjson::SizeType n, bool) { return deger(QString::fromUtf8(s, qsizetype(n))); }

    bool Key(const char *s, rapidjson::SizeType n, bool)
    {
        Katman &k = m_katmanlar.back();
        if (k.tur != Tur::Satir) {
            k.anahtar = QString::fromUtf8(s, qsizetype(n));
            return true;
        }
        // Rows repeat their keys in one order: each position keeps its last key's text.
        const QByteArrayView bayt(s, qsizetype(n));
        if (m_konum < m_anahtarlar.size() && m_anahtarlar[m_konum].first == bayt) {
            k.anahtar = m_anahtarlar[m_konum].second;
            if (m_kalipli && m_konum >= m_kalipSirasi.size())
                kaliptanCik(k);
        } else {
            if (m_kalipli)
                kaliptanCik(k);
            m_kalipGecerli = false;
            m_satirAyni = false;
            k.anahtar = QString::fromUtf8(bayt);
            const std::pair<QByteArray, QString> yeni { bayt.toByteArray(), k.anahtar };
            if (m_konum < m_anahtarlar.size())
                m_anahtarlar[m_konum] = yeni;
            else if (m_anahtarlar.size() < 1024)
                m_anahtarlar.push_back(yeni);
        }
        ++m_konum;
        return true;
    }

    bool StartObject()
    {
        if (m_katmanlar.empty()) {
            m_katmanlar.push_back({ Tur::Kok });
            return true;
        }
        Katman &ust = m_katmanlar.back();
        switch (ust.tur) {
        case Tur::Kok:
            if (ust.anahtar == QLatin1String("SonucJSON")) {
                if (m_sonucJson) {
                    bicim(QStringLiteral("Cevapta iki SonucJSON var"));
                    return atla();
                }
                m_sonucJson = true;
                m_katmanlar.push_back({ Tur::SonucJson });
                return true;
            }
            if (zarfAnahtari(ust.anahtar))
                return zarfBozuk();
            return atla();
        case Tur::SonucJson:
            if (const int l = listeNo(ust.anahtar); l >= 0) {
                m_listeler[size_t(l)].goruldu = true;
                bicim(QStringLiteral("Cevapta liste yok: ") + ust.anahtar);
            }
            return atla();
        case Tur::Liste:
            m_katmanlar.push_back({ Tur::Satir, ust.liste });
            m_konum = 0;
            m_satirAyni = true;
            kalipla(m_katmanlar.back());
            return true;
        case Tur::Satir:
        case Tur::IcNesne:
        case Tur::IcDizi:
            m_katmanlar.push_back({ Tur::IcNesne, ust.liste });
            return true;
        case Tur::Atla:
            return atla();
        }
        return true;
    }

    bool EndObject(rapidjson::SizeType)
    {
        Katman k = std::move(m_katmanlar.back());
        m_katmanlar.pop_back();
        if (k.tur == Tur::Satir) {
            if (m_kalipli && m_konum != m_kalipSirasi.size())
                kaliptanCik(k);
            if (!m_kalipli && m_satirAyni)
                kalipKur(k.harita);
            m_kalipli = false;
            satirEkle(k.liste, std::move(k.harita));
            return !m_durdu;
        } else if (k.tur == Tur::IcNesne)
            return deger(QVariant(std::move(k.harita)));
        return true;
    }

    bool StartArray()
    {
        if (m_katmanlar.empty())
            return zarfBozuk();
        Katman &ust = m_katmanlar.back();
        switch (ust.tur) {
        case Tur::Kok:
            if (ust.anahtar == QLatin1String("SonucJSON")) {
                m_sonucJson = true;
                bicim(QStringLiteral("Cevap bir nesne değil"));
                return atla();
            }
            if (zarfAnahtari(ust.anahtar))
                return zarfBozuk();
            return atla();
        case Tur::SonucJson:
            if (const int l = listeNo(ust.anahtar); l >= 0) {
                if (m_listeler[size_t(l)].goruldu) {
                    bicim(QStringLiteral("Cevapta iki kez: ") + ust.anahtar);
                    return atla();
                }
                m_listeler[size_t(l)].goruldu = true;
                m_katmanlar.push_back({ Tur::Liste, l });
                return true;
            }
            return atla();
        case Tur::Liste:
            bicim(QStringLiteral("Listede satır olmayan öğe: ") + m_listeler[size_t(ust.liste)].ad);
            return atla();
        case Tur::Satir:
        case Tur::IcNesne:
        case Tur::IcDizi:
            m_katmanlar.push_back({ Tur::IcDizi, ust.liste });
            return true;
        case Tur::Atla:
            return atla();
        }
        return true;
    }

    bool EndArray(rapidjson::SizeType)
    {
        Katman k = std::move(m_katmanlar.back());
        m_katmanlar.pop_back();
        if (k.tur == Tur::Liste) {
            yaz(k.liste);
            return !m_durdu;
        } else if (k.tur == Tur::IcDizi)
            return deger(QVariant(std::move(k.dizi)));
        return true;
    }

private:
    enum class Tur { Kok, SonucJson, Liste, Satir, IcNesne, IcDizi, Atla };

    struct Katman
    {
        Tur tur;
        int liste = -1;
        QString anahtar;
        QVariantMap harita;
        QVariantList dizi;
    };

    struct Liste
    {
        QString ad;
        qsizetype tablo;
        bool yeni;
        bool goruldu = false;
        qsizetype okunan = 0;
        QList<QVariantMap> grup;
        qsizetype grupDegerleri = 0;
    };

    bool deger(QVariant v)
    {
        if (m_katmanlar.empty())
            return zarfBozuk();
        Katman &ust = m_katmanlar.back();
        switch (ust.tur) {
        case Tur::Kok:
            if (ust.anahtar == QLatin1String("Sonuc")) {
                if (v.typeId() == QMetaType::LongLong)
                    m_sonuc.zarf.Sonuc = v.toLongLong();
                else if (v.isNull())
                    m_sonuc.zarf.Sonuc.reset();
                else
                    return zarfBozuk(QStringLiteral("Sonuc bir tamsayı değil"));
            } else if (ust.anahtar == QLatin1String("SonucMesaji")) {
                if (v.typeId() == QMetaType::QString)
                    m_sonuc.zarf.SonucMesaji = v.toString();
                else if (v.isNull())
                    m_sonuc.zarf.SonucMesaji.reset();
                else
                    return zarfBozuk(QStringLiteral("SonucMesaji bir metin değil"));
            } else if (ust.anahtar == QLatin1String("SonucJSON")) {
                m_sonucJson = true;
                bicim(QStringLiteral("Cevap bir nesne değil"));
            }
            return true;
        case Tur::SonucJson:
            if (const int l = listeNo(ust.anahtar); l >= 0) {
                m_listeler[size_t(l)].goruldu = true;
                bicim(QStringLiteral("Cevapta liste yok: ") + ust.anahtar);
            }
            return true;
        case Tur::Liste:
            bicim(QStringLiteral("Listede satır olmayan öğe: ") + m_listeler[size_t(ust.liste)].ad);
            return true;
        case Tur::Satir:
            if (m_kalipli) {
                *m_yerler[size_t(m_kalipSirasi[m_konum - 1])] = std::move(v);
                return true;
            }
            ust.harita.insert(ust.anahtar, std::move(v));
            return true;
        case Tur::IcNesne:
            ust.harita.insert(ust.anahtar, std::move(v));
            return true;
        case Tur::IcDizi:
            ust.dizi.append(std::move(v));
            return true;
        case Tur::Atla:
            return true;
        }
        return true;
    }

    // A row whose keys are those of the row before, in the same order, starts as a copy of
    // that row and takes its values by position: no key is looked up in the map. The first
    // key that differs, or a row that ends early, leaves the copy.
    void kalipla(Katman &satir)
    {
        if (!m_kalipGecerli)
            return;
        satir.harita = m_kalip;
        satir.harita.detach();
        m_yerler.clear();
        for (auto it = satir.harita.begin(); it != satir.harita.end(); ++it)
            m_yerler.push_back(&it.value());
        m_kalipli = true;
    }

    // The values read so far, under the keys read so far, as if the row had been read
    // without the copy.
    void kaliptanCik(Katman &satir)
    {
        QVariantMap okunan;
        for (size_t i = 0; i < m_konum && i < m_kalipSirasi.size(); ++i)
            okunan.insert(m_anahtarlar[i].second, std::move(*m_yerler[size_t(m_kalipSirasi[i])]));
        satir.harita = std::move(okunan);
        m_kalipli = false;
    }

    // A row read key by key with the keys of the row before becomes the copy of the next
    // ones when each of its keys came once. Its values are never read: every row of the copy
    // sets them all or leaves it.
    void kalipKur(const QVariantMap &harita)
    {
        m_kalipGecerli = false;
        if (m_konum == 0 || m_konum > m_anahtarlar.size() || size_t(harita.size()) != m_konum)
            return;
        m_kalip = harita;
        QHash<QString, int> yer;
        for (auto it = m_kalip.cbegin(); it != m_kalip.cend(); ++it)
            yer.insert(it.key(), int(yer.size()));
        m_kalipSirasi.resize(m_konum);
        for (size_t i = 0; i < m_konum; ++i)
            m_kalipSirasi[i] = yer.value(m_anahtarlar[i].second);
        m_kalipGecerli = true;
    }

    bool atla()
    {
        m_katmanlar.push_back({ Tur::Atla });
        return true;
    }

    static bool zarfAnahtari(const QString &a)
    {
        return a == QLatin1String("Sonuc") || a == QLatin1String("SonucMesaji");
    }

    // The envelope is no envelope: reading stops, the call failed.
    bool zarfBozuk(const QString &neden = QStringLiteral("Cevap bir JSON nesnesi değil"))
    {
        m_sonuc.bozuk = neden;
        return false;
    }

    int listeNo(const QString &ad) const
    {
        for (size_t i = 0; i < m_listeler.size(); ++i) {
            if (m_listeler[i].ad == ad)
                return int(i);
        }
        return -1;
    }

    bool yazilabilir() const { return m_sonuc.bicimHatasi.isEmpty() && !m_sonuc.yazmaHatasi; }

    void bicim(const QString &neden)
    {
        if (m_sonuc.bicimHatasi.isEmpty())
            m_sonuc.bicimHatasi = neden;
        birak();
    }

    // Nothing more is written: the rows waiting in groups go.
    void birak()
    {
        for (Liste &l : m_listeler) {
            l.grup.clear();
            l.grupDegerleri = 0;
        }
    }

    void satirEkle(int liste, QVariantMap satir)
    {
        if (!yazilabilir())
            return;
        Liste &l = m_listeler[size_t(liste)];
        l.grupDegerleri += satir.size();
        l.grup.append(std::move(satir));
        if (l.grup.size() >= ArtimliIndirme::satirGrubu || l.grupDegerleri >= ArtimliIndirme::grupDegerSiniri)
            yaz(liste);
    }

    // One group of a list: read as records, then merged. Once something failed nothing more
    // is written, but the body is read on to its code: a refused answer is no error.
    void yaz(int liste)
    {
        Liste &l = m_listeler[size_t(liste)];
        if (!yazilabilir() || l.grup.isEmpty())
            return;
        if (VeritabaniBaglantisi::nesil() != m_nesil) {
            // a reset or a clear of the data waits for this: stop reading, nothing is kept
            m_durdu = true;
            m_sonuc.bozuk = QStringLiteral("İndirme veriler sıfırlandığı için durduruldu");
            birak();
            return;
        }
        ArtimliIndirme::Tablo &t = m_tablolar[l.tablo];
        try {
            TamIndirme::okunabilir(l.grup, *t.tanim, l.okunan);
        } catch (const KayitOkumaHatasi &e) {
            bicim(e.mesaj());
            return;
        }
        l.okunan += l.grup.size();
        const QList<qint64> anahtarlar = ArtimliIndirme::anahtarlar(l.grup);
        (l.yeni ? t.yeniAnahtarlar : t.guncellenenAnahtarlar) += anahtarlar;
        try {
            // What this answer inserted was not held before it.
            QSet<qint64> &eklenen = m_eklenen[size_t(l.tablo)];
            const QSet<qint64> var
                = m_bosBasladi[size_t(l.tablo)] ? QSet<qint64>() : ArtimliIndirme::tutulanlar(*t.depo, anahtarlar);
            QList<QVariantMap> yazilacak;
            for (qsizetype i = 0; i < l.grup.size(); ++i) {
                const qint64 a = anahtarlar.at(i);
                const bool tutulan = var.contains(a) && !eklenen.contains(a);
                if (l.yeni && !tutulan) {
                    yazilacak.append(std::move(l.grup[i]));
                    eklenen.insert(a);
                } else if (!l.yeni && tutulan) {
                    yazilacak.append(std::move(l.grup[i]));
                }
            }
            // the caller's transaction undoes every group when one fails
            if (l.yeni)
                t.depo->bulkInsertIslemIcinde(yazilacak);
            else
                t.depo->bulkUpdateIslemIcinde(yazilacak, QStringLiteral("LOGICALREF"));
            m_alinan += l.grup.size();
            m_yazilan += yazilacak.size();
            if (m_ilerleme) {
                const int yuzde = m_akis && m_boyut > 0 ? int(qint64(m_akis->Tell()) * 100 / m_boyut) : -1;
                m_ilerleme(m_alinan, m_yazilan, std::min(yuzde, 100));
            }
        } catch (...) {
            m_sonuc.yazmaHatasi = std::current_exception();
            birak();
        }
        l.grup.clear();
        l.grupDegerleri = 0;
    }

    QList<ArtimliIndirme::Tablo> &m_tablolar;
    quint64 m_nesil;
    ArtimliIndirme::Ilerleme m_ilerleme;
    const AygitAkisi *m_akis = nullptr;
    qint64 m_boyut = 0;
    qint64 m_alinan = 0;
    qint64 m_yazilan = 0;
    bool m_durdu = false;
    std::vector<Liste> m_listeler;
    std::vector<QSet<qint64>> m_eklenen;
    std::vector<bool> m_bosBasladi;
    std::vector<Katman> m_katmanlar;
    std::vector<std::pair<QByteArray, QString>> m_anahtarlar;
    size_t m_konum = 0;
    QVariantMap m_kalip; // the last row read key by key: only its keys count
    std::vector<int> m_kalipSirasi; // per position, the key's place in m_kalip
    bool m_kalipGecerli = false;
    bool m_kalipli = false; // the row being read is a copy of m_kalip
    bool m_satirAyni = false; // each key of the row being read so far was the row before's
    std::vector<QVariant *> m_yerler; // the values of the row being read, in m_kalip's order
    bool m_sonucJson = false;
    ArtimliIndirme::AkisSonucu m_sonuc;
};

} // namespace

namespace ArtimliIndirme {

QList<QVariantMap> liste(const QVariant &sonucJson, const QString &ad)
{
    if (sonucJson.typeId() != QMetaType::QVariantMap)
        throw KayitOkumaHatasi(QStringLiteral("Cevap bir nesne değil: ") + ad);
    const QVariantMap nesne = sonucJson.toMap();
    const auto it = nesne.constFind(ad);
    if (it == nesne.constEnd() || it->typeId() != QMetaType::QVariantList)
        throw KayitOkumaHatasi(QStringLiteral("Cevapta liste yok: ") + ad);
    const QVariantList ham = it->toList();
    QList<QVariantMap> satirlar;
    satirlar.reserve(ham.size());
    for (const QVariant &v : ham) {
        if (v.typeId() != QMetaType::QVariantMap)
            throw KayitOkumaHatasi(QStringLiteral("Listede satır olmayan öğe: ") + ad);
        satirlar.append(v.toMap());
    }
    return satirlar;
}

QList<QVariantMap> liste(const QVariant &sonucJson, const QString &ad, const KayitTanimi &tanim)
{
    QList<QVariantMap> l = liste(sonucJson, ad);
    TamIndirme::okunabilir(l, tanim);
    return l;
}

QList<qint64> anahtarlar(const QList<QVariantMap> &satirlar)
{
    QList<qint64> sonuc;
    sonuc.reserve(satirlar.size());
    for (const QVariantMap &s : satirlar)
        sonuc.append(s.value(QStringLiteral("LOGICALREF")).toLongLong());
    return sonuc;
}

QSet<qint64> tutulanlar(const BaseRepository &depo, const QList<qint64> &anahtarlar)
{
    QSet<qint64> sonuc;
    for (qsizetype bas = 0; bas < anahtarlar.size(); bas += anahtarGrubu) {
        const qsizetype adet = std::min<qsizetype>(anahtarGrubu, anahtarlar.size() - bas);
        QStringList yerler;
        QVariantList degerler;
        yerler.reserve(adet);
        degerler.reserve(adet);
        for (qsizetype i = bas; i < bas + adet; ++i) {
            yerler << QStringLiteral("?");
            degerler << anahtarlar.at(i);
        }
        const QString sql = QStringLiteral("select LOGICALREF from ") + depo.tabloAdi()
            + QStringLiteral(" where LOGICALREF in (") + yerler.join(QLatin1Char(',')) + QStringLiteral(")");
        // read as numbers, not as rows of maps: a large download asks this for every row
        QSqlQuery q = KavSql::calistir(veritabani(), sql, degerler);
        while (q.next())
            sonuc.insert(q.value(0).toLongLong());
    }
    return sonuc;
}

QList<QVariantMap> tutulmayanlar(const QList<QVariantMap> &satirlar, const QSet<qint64> &tutulan)
{
    QList<QVariantMap> sonuc;
    for (const QVariantMap &s : satirlar) {
        if (!tutulan.contains(s.value(QStringLiteral("LOGICALREF")).toLongLong()))
            sonuc.append(s);
    }
    return sonuc;
}

QString anahtarMetni(const QList<qint64> &anahtarlar)
{
    QString metin = QStringLiteral("[");
    for (qsizetype i = 0; i < anahtarlar.size(); ++i) {
        if (i)
            metin += QLatin1Char(',');
        metin += QString::number(anahtarlar.at(i));
    }
    return metin + QLatin1Char(']');
}

QCoro::Task<KavHttp::Form> onayFormu(QList<std::pair<QString, QList<qint64>>> alanlar)
{
    QFuture<KavHttp::Form> yapim = QtConcurrent::run([alanlar = std::move(alanlar)] {
        KavHttp::Form f;
        for (const auto &[ad, anahtarlar] : alanlar)
            f.insert(ad, anahtarMetni(anahtarlar));
        return f;
    });
    co_return co_await yapim;
}

AkisSonucu birlestir(QIODevice &govde, QList<Tablo> &tablolar)
{
    return birlestir(govde, tablolar, VeritabaniBaglantisi::nesil());
}

AkisSonucu birlestir(QIODevice &govde, QList<Tablo> &tablolar, quint64 nesil, Ilerleme ilerleme)
{
    return Birlestirici(tablolar, nesil, std::move(ilerleme)).oku(govde);
}

} // namespace ArtimliIndirme

namespace {

// The merge as one unit of work on this thread's connection, kept only when the answer was
// whole, accepted and of the right shape and every write went through.
ArtimliIndirme::AkisSonucu islemIcindeBirlestir(QIODevice &govde, QList<ArtimliIndirme::Tablo> &tablolar,
    quint64 nesil, ArtimliIndirme::Ilerleme ilerleme)
{
    VeritabaniIslemi islem(veritabani());
    ArtimliIndirme::AkisSonucu s = ArtimliIndirme::birlestir(govde, tablolar, nesil, std::move(ilerleme));
    if (s.bozuk.isEmpty() && KavHttp::kodKabulEdilir(s.zarf.kod()) && s.bicimHatasi.isEmpty() && !s.yazmaHatasi)
        islem.commit();
    return s;
}

// What a worker merges: its own copies of everything, as the caller may be gone before it ends.
struct ArkaBirlestirme
{
    std::unique_ptr<QTemporaryFile> govde;
    std::vector<std::unique_ptr<BaseRepository>> depolar;
    QList<ArtimliIndirme::Tablo> tablolar;
    quint64 nesil = 0;
    ArtimliIndirme::Ilerleme ilerleme;
    ArtimliIndirme::AkisSonucu sonuc;
    std::exception_ptr hata; // raised before or after the body was read: the caller's to raise
};

void arkadaBirlestir(ArkaBirlestirme &is)
{
    try {
        IsParcacigiBaglantisi baglanti;
        is.sonuc = islemIcindeBirlestir(*is.govde, is.tablolar, is.nesil, is.ilerleme);
    } catch (...) {
        is.hata = std::current_exception();
    }
    // Removing a body of some hundred megabytes takes the file system a good part of a
    // second: done here, not on the screens' thread.
    is.govde.reset();
}

} // namespace

namespace ArtimliIndirme {

QCoro::Task<std::optional<QList<Tablo>>> akisliBirlestir(
    KavHttp &http, QByteArray method, QString path, KavHttp::Form form, QList<Tablo> tablolar, Modul modul)
{
    // a reset or a clear of the data from now on ends this download
    const quint64 nesil = VeritabaniBaglantisi::nesil();
    // shown from the request to the end, whichever way it ends
    IndirmeKosusu kosu(modul.kod, modul.ad);
    const Ilerleme ilerleme = kosu.ilerleme();
    KavHttp::DosyaCevabi cevap;
    if (method == "GET")
        cevap = co_await http.httpGetDosyaya(path);
    else
        cevap = co_await http.httpPostDosyaya(path, form);
    if (!cevap.govde)
        co_return std::nullopt;

    // Parsed, checked and written on a worker with a connection of its own, so the screens
    // go on meanwhile; their writes wait for the worker's unit of work. Where the file has
    // no WAL, or this thread holds the writer lock (the worker would wait for it for ever),
    // the merge runs here as one step.
    AkisSonucu s;
    if (VeritabaniBaglantisi::walAcik() && !VeritabaniBaglantisi::yazmaKilidiBizde()) {
        auto is = std::make_shared<ArkaBirlestirme>();
        is->govde = std::move(cevap.govde);
        is->nesil = nesil;
        is->ilerleme = ilerleme;
        for (const Tablo &t : std::as_const(tablolar)) {
            is->depolar.push_back(std::make_unique<BaseRepository>(t.depo->tabloAdi()));
            Tablo kopya = t;
            kopya.depo = is->depolar.back().get();
            is->tablolar.append(kopya);
        }
        QFuture<void> bitis = QtConcurrent::run([is] { arkadaBirlestir(*is); });
        co_await bitis;
        if (is->hata)
            std::rethrow_exception(is->hata);
        for (qsizetype i = 0; i < tablolar.size(); ++i) {
            tablolar[i].yeniAnahtarlar = std::move(is->tablolar[i].yeniAnahtarlar);
            tablolar[i].guncellenenAnahtarlar = std::move(is->tablolar[i].guncellenenAnahtarlar);
        }
        s = std::move(is->sonuc);
    } else {
        s = islemIcindeBirlestir(*cevap.govde, tablolar, nesil, ilerleme);
        cevap.govde.reset();
    }
    // every failure below was undone before: the code's own handling may empty the tables
    if (!s.bozuk.isEmpty()) {
        qWarning().noquote() << path << s.bozuk;
        co_return std::nullopt;
    }
    if (!KavHttp::kodKabulEdilir(s.zarf.kod())) {
        co_await http.sonucKodunuDenetle(s.zarf);
        co_return std::nullopt;
    }
    if (!s.bicimHatasi.isEmpty())
        throw KayitOkumaHatasi(s.bicimHatasi);
    if (s.yazmaHatasi)
        std::rethrow_exception(s.yazmaHatasi);
    kosu.basardi();
    co_return tablolar;
}

} // namespace ArtimliIndirme
