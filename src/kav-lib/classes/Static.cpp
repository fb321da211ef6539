/*
 * Keeps the application's shared settings, lists, language texts and database handle in
 * function-local statics behind accessors that return references, so a write through one is seen
 * by later callers. dilDosyasiYukle drives the language part: it fills dilVerisi, resets the
 * English fallback and then rebuilds the lists, whose builders in StaticVarsayilanlar read their
 * texts back through getLangData. A list built at its first use therefore carries the language
 * loaded at that moment. veritabani is the one accessor whose answer depends on the calling
 * thread.
 */
#include "Static.h"
#include "VeritabaniBaglantisi.h"

#include <QSqlDriver>
#include <QThread>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMutex>
#include <QTranslator>

#include "KavJson.h"
#include "KavVarlik.h"
#include "StaticVarsayilanlar.h"

#include <QTimer>
#include <atomic>
#include <cmath>

QVariantMap &Static::ayarlarJson()
{
    static QVariantMap m = StaticVarsayilanlar::cihazAyarlari();
    return m;
}

QVariantMap &Static::ayarlarJsonSistem()
{
    static QVariantMap m = StaticVarsayilanlar::sistemAyarlari();
    return m;
}

QMap<QString, QVariantList> &Static::staticListe()
{
    static QMap<QString, QVariantList> m = StaticVarsayilanlar::staticListe();
    return m;
}

QVariantList &Static::tahsilatOdemeListesi()
{
    static QVariantList l = StaticVarsayilanlar::tahsilatOdemeListesi();
    return l;
}

QVariantList &Static::digerMalzemeFisleriTrCodeListesi()
{
    static QVariantList l = StaticVarsayilanlar::digerMalzemeFisleriTrCodeListesi();
    return l;
}

QVariantList &Static::konumModulListesi()
{
    static QVariantList l = StaticVarsayilanlar::konumModulListesi();
    return l;
}

QVariantMap &Static::varsayilanSonrakiAsamaJson()
{
    static QVariantMap m = StaticVarsayilanlar::varsayilanSonrakiAsamaJson();
    return m;
}

QVariantList &Static::dovizListesi()
{
    static QVariantList l;
    return l;
}

QVariantMap &Static::yerelParaBirimiDovizObje()
{
    static QVariantMap m;
    return m;
}

QVariantMap &Static::firma()
{
    static QVariantMap m;
    return m;
}

BaglantiDurumuNotifier &Static::baglantiDurumuNotifier()
{
    static BaglantiDurumuNotifier n;
    return n;
}

const QString Static::color = QStringLiteral("778899");

QVariantList &Static::sifresiCozulmusMusteriListesi()
{
    static QVariantList l;
    return l;
}

QVariantList &Static::sifresiCozulmusKullaniciListesi()
{
    static QVariantList l;
    return l;
}

const QMap<QString, QString> &Static::myIcons()
{
    static const QMap<QString, QString> m = StaticVarsayilanlar::myIcons();
    return m;
}

namespace {
// English stands in for a key another culture's file lacks; the key itself comes last. It is
// read at the first such key, not at every start: a culture's own file usually has them all.
struct YedekDil
{
    QMutex kilit;
    // True means there is nothing to read. It starts so because no language is loaded yet, and
    // dilDosyasiYukle sets it to false for every culture but "en", whose own map already is the
    // English one.
    std::atomic<bool> hazir { true };
    QVariantMap dil;
};

YedekDil &yedek()
{
    static YedekDil y;
    return y;
}

// Double-checked: the acquire load pairs with the release store, so a thread that sees true also
// sees the filled map without locking. A missing or malformed en.json leaves the map empty but
// still sets the flag, so the file is not tried again at each missing key.
const QVariantMap &yedekDil()
{
    YedekDil &y = yedek();
    if (!y.hazir.load(std::memory_order_acquire)) {
        QMutexLocker l(&y.kilit);
        if (!y.hazir.load(std::memory_order_relaxed)) {
            if (const auto en = KavVarlik::oku(QStringLiteral("assets/i18n/en.json"))) {
                const QVariant e = KavJson::parse(*en);
                if (e.typeId() == QMetaType::QVariantMap)
                    y.dil = e.toMap();
            }
            y.hazir.store(true, std::memory_order_release);
        }
    }
    return y.dil;
}

// A null value counts as absent, so the search goes on to the next source.
std::optional<QString> bul(const QVariantMap &dil, const QString &anahtar)
{
    const auto it = dil.constFind(anahtar);
    if (it != dil.constEnd() && it->isValid() && !it->isNull())
        return it->toString();
    return std::nullopt;
}
} // namespace

QString Static::getLangData(const QString &anahtar)
{
    const std::optional<QVariantMap> &dil = dilVerisi();
    if (!dil)
        return anahtar;
    if (const auto m = bul(*dil, anahtar))
        return *m;
    return bul(yedekDil(), anahtar).value_or(anahtar);
}

void Static::qtCevirileriniYukle(const QString &culture)
{
    // Qt's own dialogs and context menus follow the culture (Debian's Qt translations).
    static QTranslator *qt = nullptr;
    if (!QCoreApplication::instance())
        return;
    // The old translator must go even when Qt has none for the new culture, or its texts would
    // stay in use.
    if (qt) {
        QCoreApplication::removeTranslator(qt);
        delete qt;
        qt = nullptr;
    }
    auto *yeni = new QTranslator;
    // Through QLocale, "pt" and "zh" find Qt's "pt_BR" and "zh_CN".
    if (yeni->load(QLocale(culture), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(yeni);
        qt = yeni;
    } else {
        delete yeni;
    }
}

QString &Static::yukluCulture()
{
    static QString c;
    return c;
}

bool Static::dilDosyasiYukle(const QString &culture)
{
    const auto metin = KavVarlik::oku(QStringLiteral("assets/i18n/") + culture + QStringLiteral(".json"));
    if (!metin)
        return false;
    const QVariant v = KavJson::parse(*metin);
    if (v.typeId() != QMetaType::QVariantMap)
        return false;
    dilVerisi() = v.toMap();
    yukluCulture() = culture;
    qtCevirileriniYukle(culture);
    {
        // This block ends before the lists are rebuilt because a key missing from the new culture
        // makes yedekDil take the same non-recursive mutex; still holding it there would deadlock.
        QMutexLocker l(&yedek().kilit);
        yedek().dil.clear();
        yedek().hazir.store(culture == QLatin1String("en"), std::memory_order_release);
    }
    // Lists built before a language was loaded (the culture choice of a first start) or
    // under another one would keep those texts; rebuild them, keeping the cylinder pages'
    // search options.
    QMap<QString, QVariantList> &liste = staticListe();
    // Taken out before the whole map is replaced, because the builder brings back the default
    // flags.
    const QVariantList arama = liste.value(QStringLiteral("ORVIA_STOK_ARAMA_KRITERLERI"));
    liste = StaticVarsayilanlar::staticListe();
    liste.insert(QStringLiteral("ORVIA_STOK_ARAMA_KRITERLERI"), arama);
    tahsilatOdemeListesi() = StaticVarsayilanlar::tahsilatOdemeListesi();
    digerMalzemeFisleriTrCodeListesi() = StaticVarsayilanlar::digerMalzemeFisleriTrCodeListesi();
    konumModulListesi() = StaticVarsayilanlar::konumModulListesi();
    return true;
}

QColor Static::getMaterialColor(qint64 deger)
{
    // The low 32 bits are read as AARRGGBB; higher bits are dropped.
    return QColor::fromRgba(QRgb(quint32(deger & 0xFFFFFFFFu)));
}

QColor Static::renkGetir()
{
    return getMaterialColor(QString(QStringLiteral("FF") + color).toLongLong(nullptr, 16));
}

QColor Static::renkGetirOpacity(const QString &opacity)
{
    // With the default "33" the text is "33778899", so alpha is 0x33 = 51 of 255, one fifth
    // opaque. Text that is not hexadecimal parses as 0, which is fully transparent black.
    return getMaterialColor(QString(opacity + color).toLongLong(nullptr, 16));
}

// Each bound belongs to the class above it: 767.5 is small, 768 is medium. NaN is tested by hand
// because it fails every comparison and would otherwise fall through to xxLarge.
enmMediaBreakPoints Static::mediaBreakPoints(double w)
{
    if (std::isnan(w) || w < 576)
        return enmMediaBreakPoints::xsmall;
    if (w < 768)
        return enmMediaBreakPoints::small;
    if (w < 992)
        return enmMediaBreakPoints::medium;
    if (w < 1200)
        return enmMediaBreakPoints::large;
    if (w < 1400)
        return enmMediaBreakPoints::xLarge;
    return enmMediaBreakPoints::xxLarge;
}

int Static::mediaBreakPointsValue(double w)
{
    return int(mediaBreakPoints(w));
}

std::optional<QVariantMap> &dilVerisi()
{
    static std::optional<QVariantMap> d;
    return d;
}

QString &servisVersiyonu()
{
    static QString s;
    return s;
}

qint64 &firmaYerelDovizTuru()
{
    static qint64 v = 160;
    return v;
}

qint64 &firmaRaporlamaDovizi()
{
    static qint64 v = 1;
    return v;
}

bool &otomatikGonderimDevamEdiyor()
{
    static bool b = false;
    return b;
}

QSqlDatabase &veritabani()
{
    static QSqlDatabase db;
    if (QSqlDatabase *kendi = VeritabaniBaglantisi::buIsParcacigininki())
        return *kendi;
    // A connection serves only the thread that opened it; another thread without its own
    // gets none.
    if (db.isValid() && db.driver() && db.driver()->thread() != QThread::currentThread()) {
        // Thread-local so that a reference can be returned; reset on each call because an earlier
        // caller may have assigned a connection through that reference.
        thread_local QSqlDatabase yok;
        yok = QSqlDatabase();
        return yok;
    }
    return db;
}

bool &ilkKurulum()
{
    static bool b = false;
    return b;
}

QString uygulamaVersiyonu()
{
    return QStringLiteral(V806_VERSION);
}

QTimer *&otomatikSenkronZamanlayici()
{
    static QTimer *t = nullptr;
    return t;
}
