#include "AkisliOkuyucu.h"

#include "KavHata.h"
#include "VeritabaniBaglantisi.h"

#include <QByteArrayView>
#include <QHash>
#include <QIODevice>
#include <algorithm>
#include <limits>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <utility>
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
// caller names, handed over one group at a time. Everything else is read and passed over.
// Values are those KavJson reads: integers apart from reals, null as an invalid variant.
class Okuyucu
{
public:
    Okuyucu(const QList<AkisliOkuyucu::Liste> &listeler, quint64 nesil, const AkisliOkuyucu::Grup &grup)
        : m_nesil(nesil)
        , m_grup(grup)
    {
        for (const AkisliOkuyucu::Liste &l : listeler)
            m_listeler.push_back({ l.ad, l.bosOlabilir });
        m_sonuc.zarf.Sonuc.reset();
        m_sonuc.zarf.SonucMesaji.reset();
    }

    AkisliOkuyucu::Sonuc oku(QIODevice &govde)
    {
        AygitAkisi akis(govde);
        m_akis = &akis;
        // a stream's size is the length its sender announced, 0 when unknown
        m_boyut = govde.size();
        rapidjson::Reader okuyucu;
        const rapidjson::ParseResult r
            = okuyucu.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag>(akis, *this);
        if (akis.okunamadi())
            m_sonuc.bozuk = QStringLiteral("Cevap okunamadı: ") + govde.errorString();
        else if (r.IsError() && m_sonuc.bozuk.isEmpty())
            m_sonuc.bozuk = QStringLiteral("Cevap JSON değil: %1 (%2. bayt)")
                                .arg(QString::fromUtf8(rapidjson::GetParseError_En(r.Code())))
                                .arg(r.Offset());
        m_akis = nullptr;
        if (m_sonuc.bozuk.isEmpty()) {
            for (const Liste &l : m_listeler) {
                // a list that may be missing still needs the object around it
                if (!l.goruldu && !(l.bosOlabilir && m_sonucJson))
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
            m_bosSatirlar.clear();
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
        bool bosOlabilir = false;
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
                Liste &liste = m_listeler[size_t(l)];
                const bool bosSayilir = liste.bosOlabilir && v.isNull() && !liste.goruldu;
                liste.goruldu = true;
                if (!bosSayilir)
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
        if (!m_bosSatirlar.empty()) {
            satir.harita = std::move(m_bosSatirlar.back());
            m_bosSatirlar.pop_back();
        } else {
            satir.harita = m_kalip;
            satir.harita.detach();
        }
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
        m_bosSatirlar.clear();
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

    // A row handed over and let go is kept for the next copy of the template when it still
    // has exactly the template's keys: its values are all set again, and a wide row's map is
    // not built and freed node by node once per row.
    void geriAl(QVariantMap &&satir)
    {
        if (!m_kalipGecerli || m_bosSatirlar.size() >= size_t(AkisliOkuyucu::satirGrubu) || !satir.isDetached()
            || satir.size() != m_kalip.size())
            return;
        for (auto a = satir.cbegin(), b = m_kalip.cbegin(); a != satir.cend(); ++a, ++b) {
            if (a.key().constData() != b.key().constData())
                return;
        }
        m_bosSatirlar.push_back(std::move(satir));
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
        if (l.grup.size() >= AkisliOkuyucu::satirGrubu || l.grupDegerleri >= AkisliOkuyucu::grupDegerSiniri)
            yaz(liste);
    }

    // One group of a list, handed over. Once something failed nothing more is handed over,
    // but the body is read on to its code: a refused answer is no error.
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
        const int yuzde = m_akis && m_boyut > 0 ? int(std::min<qint64>(qint64(m_akis->Tell()) * 100 / m_boyut, 100)) : -1;
        try {
            m_grup(liste, l.grup, l.okunan, yuzde);
        } catch (const KayitOkumaHatasi &e) {
            bicim(e.mesaj());
            return;
        } catch (...) {
            m_sonuc.yazmaHatasi = std::current_exception();
            birak();
            return;
        }
        l.okunan += l.grup.size();
        for (QVariantMap &satir : l.grup)
            geriAl(std::move(satir));
        l.grup.clear();
        l.grupDegerleri = 0;
    }

    quint64 m_nesil;
    const AkisliOkuyucu::Grup &m_grup;
    const AygitAkisi *m_akis = nullptr;
    qint64 m_boyut = 0;
    bool m_durdu = false;
    std::vector<Liste> m_listeler;
    std::vector<Katman> m_katmanlar;
    std::vector<std::pair<QByteArray, QString>> m_anahtarlar;
    size_t m_konum = 0;
    QVariantMap m_kalip; // the last row read key by key: only its keys count
    std::vector<int> m_kalipSirasi; // per position, the key's place in m_kalip
    bool m_kalipGecerli = false;
    bool m_kalipli = false; // the row being read is a copy of m_kalip
    bool m_satirAyni = false; // each key of the row being read so far was the row before's
    std::vector<QVariant *> m_yerler; // the values of the row being read, in m_kalip's order
    std::vector<QVariantMap> m_bosSatirlar; // rows handed over, with m_kalip's keys, to be filled again
    bool m_sonucJson = false;
    AkisliOkuyucu::Sonuc m_sonuc;
};

} // namespace

AkisliOkuyucu::Sonuc AkisliOkuyucu::oku(QIODevice &govde, const QList<Liste> &listeler, quint64 nesil, const Grup &grup)
{
    return Okuyucu(listeler, nesil, grup).oku(govde);
}
