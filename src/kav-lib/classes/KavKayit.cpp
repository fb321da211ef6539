/*
 * Holds one record as a row of variants, whose positions match the fields of a table definition
 * that the record only points to, so the definition must outlive it. Values set by name or read
 * from a map pass through one strict conversion that either yields the form kept for the field's
 * type or throws; the typed getters and the JSON output rely on that form. The checker tests many
 * rows by the same rules without building a record for each, and falls back on the real reader to
 * raise the error.
 */
#include "KavKayit.h"

#include "KavHata.h"
#include "KavJson.h"
#include "TarihDenetimi.h"

#include <QHash>
#include <QUuid>

KavKayit::KavKayit(const KayitTanimi &tanim)
    : m_tanim(&tanim)
{
    const auto &alanlar = tanim.alanlar();
    m_degerler.resize(alanlar.size());
    // The time is taken once, at the first field that wants it, so all such fields of one record
    // hold the same text. Each GUID field gets its own value.
    QString simdi;
    for (int i = 0; i < alanlar.size(); ++i) {
        const AlanTanimi &a = alanlar[i];
        if (a.varsayilanSimdi) {
            if (simdi.isEmpty())
                simdi = KavTarih::simdi().yaz();
            m_degerler[i] = simdi;
        } else if (a.varsayilanGuid) {
            m_degerler[i] = QUuid::createUuid().toString(QUuid::WithoutBraces);
        } else {
            m_degerler[i] = a.varsayilan;
        }
    }
}

// An unknown name and a column that is not a field both give an invalid variant, the same as an
// empty field.
QVariant KavKayit::deger(const QString &ad) const
{
    const int i = m_tanim->indeks(ad);
    return i < 0 || !m_tanim->alan(i).alanMi() ? QVariant() : m_degerler.at(i);
}

void KavKayit::setDeger(const QString &ad, const QVariant &deger)
{
    // A reader of many rows sets each row's fields in their order, naming them by the
    // fields' own texts: the field after the last one set is tried first, by the text's
    // address, before the name is looked up.
    thread_local int sonraki = 0;
    const auto &alanlar = m_tanim->alanlar();
    // Equal address and equal length mean equal text, so no characters are compared. The guess is
    // shared by all records of the thread, whatever their table, so it must be range-checked and
    // verified each time. After a failed lookup `i` is -1 and the guess returns to 0.
    const bool tahmin = sonraki < alanlar.size() && alanlar[sonraki].ad.constData() == ad.constData()
        && alanlar[sonraki].ad.size() == ad.size();
    const int i = tahmin ? sonraki : m_tanim->indeks(ad);
    sonraki = i + 1;
    // A wrong name stops a debug build; where asserts are compiled out, the test below ignores the
    // value.
    Q_ASSERT_X(i >= 0 && m_tanim->alan(i).alanMi(), "KavKayit::setDeger", qPrintable(ad));
    // Setting null empties the field even when it is required: only oku() checks for that.
    if (i >= 0 && m_tanim->alan(i).alanMi())
        m_degerler[i] = okunmusDeger(m_tanim->alan(i), deger);
}

// An empty field gives no value rather than 0, so a caller can tell it from a stored zero.
std::optional<qint64> KavKayit::tamsayi(const QString &ad) const
{
    const QVariant v = deger(ad);
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

std::optional<double> KavKayit::ondalik(const QString &ad) const
{
    const QVariant v = deger(ad);
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

QString KavKayit::metin(const QString &ad) const
{
    return deger(ad).toString();
}

std::optional<KavTarih> KavKayit::tarih(const QString &ad) const
{
    const QVariant v = deger(ad);
    if (v.isNull())
        return std::nullopt;
    // Text that does not read as a date also gives no value, like an empty field.
    return KavTarih::oku(v.toString());
}

std::optional<bool> KavKayit::mantiksal(const QString &ad) const
{
    const QVariant v = deger(ad);
    if (v.isNull())
        return std::nullopt;
    return v.toBool();
}

// An invalid date is stored as an empty field, never as text.
void KavKayit::setTarih(const QString &ad, const KavTarih &t)
{
    setDeger(ad, t.gecerli() ? QVariant(t.yaz()) : QVariant());
}

namespace {
// Every key of a record class's map with an empty value, per thread. A copy has the tree
// cloned, so filling it in key order compares no key and balances nothing: a listing of
// many lines makes a map of some 240 keys per line.
QHash<const KayitTanimi *, QVariantMap> &jsonKaliplari()
{
    thread_local QHash<const KayitTanimi *, QVariantMap> kaliplar;
    return kaliplar;
}

const QVariantMap &jsonKalibi(const KayitTanimi &t)
{
    QHash<const KayitTanimi *, QVariantMap> &kaliplar = jsonKaliplari();
    auto it = kaliplar.find(&t);
    if (it == kaliplar.end()) {
        QVariantMap m;
        for (int i : t.jsonSirasi())
            m.insert(m.cend(), t.alan(i).ad, QVariant());
        it = kaliplar.insert(&t, m);
    }
    // The reference points into the hash and holds only until the hash is changed; toJson() copies
    // the map at once.
    return *it;
}
} // namespace

QVariantMap KavKayit::toJson() const
{
    const auto &alanlar = m_tanim->alanlar();
    const QVector<int> &sira = m_tanim->jsonSirasi();
    QVariantMap m = jsonKalibi(*m_tanim);
    // Equal sizes let the map and the field order be walked in step without either running out.
    if (m.size() == sira.size()) {
        // The template's keys share their texts with the fields' names, which it holds: a
        // template left by another table at the same address never matches.
        bool ayni = true;
        // The non-const begin() detaches the copy, so the values are filled into it and the
        // template keeps its empty ones.
        auto it = m.begin();
        for (int i : sira) {
            if (it.key().constData() != alanlar[i].ad.constData()) {
                ayni = false;
                break;
            }
            it.value() = m_degerler.at(i);
            ++it;
        }
        if (ayni)
            return m;
    }
    // The stale template is dropped, so the next call builds one for this table; this call builds
    // its map directly.
    jsonKaliplari().remove(m_tanim);
    // in key order, each key goes in at the end: no search of the tree per field
    m = QVariantMap();
    for (int i : sira)
        m.insert(m.cend(), alanlar[i].ad, m_degerler.at(i));
    return m;
}

// Writes the text straight from the fields without a map between. Empty fields are left out,
// unlike in toJson(): with `a` empty and `b` 2 the result is `{"b":2}`. `ilk` places the comma
// before each written field but the first, however many were skipped.
void KavKayit::jsonaEkle(QByteArray &out) const
{
    const auto &alanlar = m_tanim->alanlar();
    out.append('{');
    bool ilk = true;
    for (int i : m_tanim->jsonSirasi()) {
        const QVariant &v = m_degerler.at(i);
        if (v.isNull())
            continue;
        if (!ilk)
            out.append(',');
        ilk = false;
        KavJson::metinEkle(out, alanlar[i].ad);
        out.append(':');
        KavJson::ekle(out, v);
    }
    out.append('}');
}

// Fields come from this record; columns of the table that are not fields are taken from the stored
// row, so writing the result back does not lose them. One the stored row lacks stays as toJson()
// gave it.
QVariantMap KavKayit::saklananSatirUzerine(const QVariantMap &saklananSatir) const
{
    QVariantMap m = toJson();
    for (const AlanTanimi &a : m_tanim->alanlar())
        if (!a.alanMi() && saklananSatir.contains(a.ad))
            m.insert(a.ad, saklananSatir.value(a.ad));
    return m;
}

// Sets each field, so nothing of an earlier reading remains. A missing key and a null are treated
// alike: an error for a required field, otherwise the reading default, which is separate from the
// constructor's default. Keys the table does not know are ignored. When it throws, the fields
// before the faulty one have already been replaced.
void KavKayit::oku(const QVariantMap &json)
{
    const auto &alanlar = m_tanim->alanlar();
    for (int i = 0; i < alanlar.size(); ++i) {
        const AlanTanimi &a = alanlar[i];
        if (!a.alanMi())
            continue;
        const auto it = json.constFind(a.ad);
        if (it == json.cend() || it->isNull()) {
            if (a.zorunlu)
                throw KayitOkumaHatasi(QStringLiteral("%1.%2 zorunlu").arg(m_tanim->tabloAdi(), a.ad));
            m_degerler[i] = a.okumaVarsayilani;
            continue;
        }
        m_degerler[i] = okunmusDeger(a, *it);
    }
}

KayitDenetcisi::KayitDenetcisi(const KayitTanimi &tanim, const QString &yerelAnahtar)
    : m_tanim(&tanim)
    , m_kayit(tanim)
    , m_yerel(yerelAnahtar.isEmpty() ? -1 : tanim.indeks(yerelAnahtar))
{
    // The number of required fields is fixed here once, so denetle() only has to compare counts.
    // The local key is left out, as a row may come without it.
    const auto &alanlar = tanim.alanlar();
    for (int i = 0; i < alanlar.size(); ++i)
        if (alanlar[i].alanMi() && alanlar[i].zorunlu && i != m_yerel)
            ++m_zorunlu;
}

// Returns quietly for a row that oku() would accept and throws its error otherwise. The loop is
// the quick path; `m_konumlar` remembers which field the key at each position meant, so rows with
// the same keys in the same order need no lookup by name.
void KayitDenetcisi::denetle(const QVariantMap &satir)
{
    const auto &alanlar = m_tanim->alanlar();
    int zorunluGelen = 0;
    bool temiz = true;
    size_t konum = 0;
    for (auto it = satir.cbegin(); it != satir.cend(); ++it, ++konum) {
        const QString &anahtar = it.key();
        int i;
        if (konum < m_konumlar.size() && m_konumlar[konum].first.constData() == anahtar.constData()
            && m_konumlar[konum].first.size() == anahtar.size()) {
            i = m_konumlar[konum].second;
        } else {
            i = m_tanim->indeks(anahtar);
            if (i >= 0 && !alanlar[i].alanMi())
                i = -1;
            if (konum < m_konumlar.size())
                m_konumlar[konum] = { anahtar, i };
            else if (m_konumlar.size() < 4096)
                m_konumlar.emplace_back(anahtar, i);
        }
        // A null in a required field is not counted, so the total falls short: with three required
        // and one null, 2 is not 3 and the reader decides.
        if (i < 0 || it->isNull())
            continue;
        // only whether it reads: the read value, a date's text above all, is not kept
        if (!KavKayit::okunur(alanlar[i], *it)) {
            temiz = false;
            break;
        }
        if (alanlar[i].zorunlu && i != m_yerel)
            ++zorunluGelen;
    }
    if (temiz && zorunluGelen == m_zorunlu)
        return;
    // The reader itself names the fault.
    if (m_yerel >= 0 && satir.value(alanlar[m_yerel].ad).isNull()) {
        QVariantMap s = satir;
        s.insert(alanlar[m_yerel].ad, qint64(0));
        m_kayit.oku(s);
    } else {
        m_kayit.oku(satir);
    }
}

// Must accept no more than okunmusDeger() does: denetle() trusts a true from here and would pass a
// row that oku() rejects. A new field type has to be added to both.
bool KavKayit::okunur(const AlanTanimi &a, const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (a.tur) {
    case AlanTuru::Tamsayi:
        return KavJson::tamsayiMi(v);
    case AlanTuru::Ondalik:
        return KavJson::sayiMi(v);
    case AlanTuru::Metin:
        return v.typeId() == QMetaType::QString;
    case AlanTuru::Mantiksal:
        return v.typeId() == QMetaType::Bool || (KavJson::tamsayiMi(v) && (v.toLongLong() == 0 || v.toLongLong() == 1));
    case AlanTuru::Tarih:
        // The type test comes first because constData() is untyped; the cast then reads the string
        // in place without copying it.
        return v.typeId() == QMetaType::QDateTime
            || (v.typeId() == QMetaType::QString && TarihDenetimi::okunur(*static_cast<const QString *>(v.constData())));
    }
    return true;
}

// Turns a value into the form the record keeps: 64-bit integer, double, text, bool, or a date as
// text. Types are not guessed: for an integer field both "5" and 3.0 throw, while a real field
// takes the integer 3 as 3.0.
QVariant KavKayit::okunmusDeger(const AlanTanimi &a, const QVariant &v)
{
    if (v.isNull())
        return QVariant();
    auto hata = [&a, &v](const char *beklenen) {
        return KayitOkumaHatasi(QStringLiteral("%1 alanı %2 bekliyor, gelen: %3 (%4)")
                                    .arg(a.ad, QLatin1String(beklenen), v.toString(), QLatin1String(v.typeName())));
    };
    switch (a.tur) {
    case AlanTuru::Tamsayi:
        if (!KavJson::tamsayiMi(v))
            throw hata("tamsayı");
        return v.toLongLong();
    case AlanTuru::Ondalik:
        if (!KavJson::sayiMi(v))
            throw hata("sayı");
        return v.toDouble();
    case AlanTuru::Metin:
        if (v.typeId() != QMetaType::QString)
            throw hata("metin");
        return v;
    case AlanTuru::Mantiksal:
        if (v.typeId() == QMetaType::Bool)
            return v;
        // SQLite keeps booleans as 0 and 1; a row read back from the table must read.
        if (KavJson::tamsayiMi(v) && (v.toLongLong() == 0 || v.toLongLong() == 1))
            return v.toLongLong() == 1;
        throw hata("true/false");
    case AlanTuru::Tarih: {
        if (v.typeId() == QMetaType::QDateTime)
            return KavTarih::from(v.toDateTime()).yaz();
        if (v.typeId() != QMetaType::QString)
            throw hata("tarih metni");
        // a stored date is mostly in the written form already
        if (TarihDenetimi::yazildigiGibi(v.toString()))
            return v;
        // Date text in another readable form is rewritten, so one form is kept whatever the source
        // used.
        const auto t = KavTarih::oku(v.toString());
        if (!t)
            throw hata("ISO-8601 tarih");
        return t->yaz();
    }
    }
    return v;
}
