/*
 * Holds the document list's filter, search text, rows and picks, and turns user actions into
 * loads, page openings or a closing result. A load reads the local headers first, emits degisti so
 * the page can redraw, and then goes on to the ERP list if that is shown. Loads are coroutines
 * that may outlive the object, so they check a QPointer after waiting. A failed load is logged and
 * leaves the earlier rows in place.
 */
#include "BelgeListesiPageState.h"

#include "BllDovizCins.h"
#include "KavJson.h"
#include "KavTarih.h"
#include "KwDialogs.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Sync.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace {

// Takes a valid date-time as it is, or a text that KavTarih::oku can read. Anything else counts as
// not given, and the constructor then falls back to the current time.
std::optional<QDateTime> tarihArgumani(const QVariantMap &a, const char *ad)
{
    const QVariant v = a.value(QLatin1String(ad));
    if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid())
        return v.toDateTime();
    if (v.typeId() == QMetaType::QString) {
        if (const auto k = KavTarih::oku(v.toString()))
            return k->zaman;
    }
    return std::nullopt;
}

std::optional<qint64> sayiArgumani(const QVariantMap &a, const char *ad)
{
    const QVariant v = a.value(QLatin1String(ad));
    if (KavJson::sayiMi(v))
        return qint64(v.toDouble());
    return std::nullopt;
}

} // namespace

BelgeListesiArgumanlari BelgeListesiArgumanlari::argumanlardan(const QVariantMap &a)
{
    BelgeListesiArgumanlari b;
    b.belgeModulu = int(sayiArgumani(a, "modul").value_or(1));
    b.acilisSekmesi = int(sayiArgumani(a, "baslangicSekmesi").value_or(0));
    b.depoRef = sayiArgumani(a, "depoRef").value_or(-1);
    b.plasiyerRef = sayiArgumani(a, "plasiyerRef");
    b.baslangicTarihi = tarihArgumani(a, "baslangicTarihi");
    b.bitisTarihi = tarihArgumani(a, "bitisTarihi");
    const QString tip = a.value(QStringLiteral("sayfaTipi")).toString();
    // Decides what a click on an ERP row does: 0 opens the document, 1 closes the page with the
    // row, 2 collects rows. An unknown text gives 0.
    b.sayfaModu = tip == QLatin1String("tekliSecim") ? 1 : tip == QLatin1String("cokluSecim") ? 2 : 0;
    b.tamSayfa = a.value(QStringLiteral("tamSayfa"), true).toBool();
    b.musteriRef = sayiArgumani(a, "musteri").value_or(-1);
    // A missing or null list leaves trKodlari unset, while an empty list is kept as a given one,
    // so the request can tell the two apart.
    if (a.contains(QStringLiteral("trKodlari")) && !a.value(QStringLiteral("trKodlari")).isNull()) {
        QList<int> kodlar;
        for (const QVariant &k : a.value(QStringLiteral("trKodlari")).toList())
            kodlar << k.toInt();
        b.trKodlari = kodlar;
    }
    return b;
}

BelgeListesiPageState::BelgeListesiPageState(BelgeListesiArgumanlari a, QObject *parent)
    : QObject(parent)
    , m_a(std::move(a))
    , m_sync(std::make_unique<Sync>())
{
    // Both ends share one reading of the clock, so without given dates the range is today alone.
    const QDateTime simdi = QDateTime::currentDateTime();
    sekme = m_a.acilisSekmesi;
    filtre = { { QStringLiteral("IS_SYNC"), -1 }, { QStringLiteral("SIP_DURUM"), -1 },
        { QStringLiteral("TARIH1"), m_a.baslangicTarihi.value_or(simdi) },
        { QStringLiteral("TARIH2"), m_a.bitisTarihi.value_or(simdi) } };
}

// Defaulted here because deleting m_sync needs the complete Sync type, which Sync.h supplies.
BelgeListesiPageState::~BelgeListesiPageState() = default;

// Adds DOVIZ_KODU in place: a TRCURR of 20 is looked up as DovizTipi 20 and the first match's
// symbol is stored. A zero or a value that is no number is skipped.
void BelgeListesiPageState::dovizBilgileriniGetir(QList<QVariantMap> &satirlar)
{
    BllDovizCins doviz;
    for (QVariantMap &s : satirlar) {
        const QVariant tur = s.value(QStringLiteral("TRCURR"));
        if (!KavJson::sayiMi(tur) || tur.toDouble() == 0)
            continue;
        // Caught per row, so one failed lookup costs that row its symbol and the others go on.
        try {
            const auto bulunan = doviz.getAll({ { QStringLiteral("DovizTipi"), qint64(tur.toDouble()) } });
            if (!bulunan.isEmpty())
                s.insert(QStringLiteral("DOVIZ_KODU"), bulunan.first().value(QStringLiteral("DovizSimge")));
        } catch (const std::exception &e) {
            qWarning() << "Döviz okunamadı:" << e.what();
        }
    }
}

QCoro::Task<void> BelgeListesiPageState::belgeListesiGetir()
{
    QPointer<BelgeListesiPageState> ben(this);
    try {
        QList<QVariantMap> satirlar = co_await m_back.belgeListesi(m_a.belgeModulu, filtre, aranan);
        if (!ben)
            co_return;
        dovizBilgileriniGetir(satirlar);
        m_yerel = satirlar;
    } catch (const std::exception &e) {
        qWarning() << "Belge listesi okunamadı:" << e.what();
    }
    // The wait can also end in an exception after the object is gone, a path that skips the first
    // check.
    if (!ben)
        co_return;
    // Emitted before the ERP request, so the local rows appear without waiting for the server.
    Q_EMIT degisti();
    if (erpGosteriliyor())
        co_await onlineBelgeListesiGetir();
}

KavHttp::Form BelgeListesiPageState::erpIstegi() const
{
    BelgeListesiBack::ErpIstekBilgisi b;
    b.belgeTuru = m_a.belgeModulu;
    b.tarih1 = filtre.value(QStringLiteral("TARIH1")).toDateTime();
    b.tarih2 = filtre.value(QStringLiteral("TARIH2")).toDateTime();
    b.aranan = aranan;
    b.plasiyerRef = m_a.plasiyerRef;
    b.musteriRef = m_a.musteriRef;
    b.trKodlari = m_a.trKodlari;
    b.sipDurum = filtre.value(QStringLiteral("SIP_DURUM")).toLongLong();
    return BelgeListesiBack::erpIstegi(b);
}

QCoro::Task<void> BelgeListesiPageState::onlineBelgeListesiGetir()
{
    QPointer<BelgeListesiPageState> ben(this);
    // Numbers the request. If request 1 is still waiting when request 2 starts, m_erpIstek is 2
    // and the answer to 1 is dropped, leaving the rows and the loading flag to request 2.
    const int bu = ++m_erpIstek;
    m_erpYukleniyor = true;
    Q_EMIT degisti();
    // Stays unset on an exception, which keeps a failed load apart from an empty answer.
    std::optional<QList<QVariantMap>> gelen;
    try {
        gelen = co_await m_back.erpFisGetir(erpIstegi(), m_a.belgeModulu == 1);
    } catch (const std::exception &e) {
        qWarning() << "ERP belge listesi alınamadı:" << e.what();
    }
    if (!ben || bu != m_erpIstek)
        co_return; // a later request owns the tab
    if (gelen) {
        BelgeListesiBack::erpSirala(*gelen);
        dovizBilgileriniGetir(*gelen);
        m_erp = *gelen;
    }
    m_erpHata = !gelen; // a failed load keeps the rows shown
    m_erpYukleniyor = false;
    Q_EMIT degisti();
}

// Compares LOGICALREF alone, because a reload brings new maps whose other columns may differ.
bool BelgeListesiPageState::secilenlerdeVarmi(const QVariantMap &satir) const
{
    const QVariant ref = satir.value(QStringLiteral("LOGICALREF"));
    for (const QVariantMap &s : m_secilenler)
        if (s.value(QStringLiteral("LOGICALREF")) == ref)
            return true;
    return false;
}

QCoro::Task<void> BelgeListesiPageState::yerelTiklandi(QWidget *context, QVariantMap satir)
{
    QPointer<BelgeListesiPageState> ben(this);
    QVariantMap a;
    a.insert(QStringLiteral("mod"), 0);
    a.insert(QStringLiteral("satir"), satir);
    co_await SayfaKayitlari::ac(context, QStringLiteral("BelgeDetayPage"), a);
    if (ben)
        co_await belgeListesiGetir();
}

QCoro::Task<void> BelgeListesiPageState::erpTiklandi(QWidget *context, QVariantMap satir)
{
    if (m_a.sayfaModu == 1) {
        Q_EMIT kapat(satir);
        co_return;
    }
    // A second click takes the row out again. The picks are copies held apart from m_erp, so a new
    // search or filter does not lose them.
    if (m_a.sayfaModu == 2) {
        const QVariant ref = satir.value(QStringLiteral("LOGICALREF"));
        if (secilenlerdeVarmi(satir))
            m_secilenler.removeIf(
                [&ref](const QVariantMap &s) { return s.value(QStringLiteral("LOGICALREF")) == ref; });
        else
            m_secilenler << satir;
        Q_EMIT degisti();
        co_await onlineBelgeListesiGetir();
        co_return;
    }
    QVariantMap a;
    a.insert(QStringLiteral("belgeTuru"), m_a.belgeModulu);
    a.insert(QStringLiteral("satir"), satir);
    a.insert(QStringLiteral("onayModu"), false);
    a.insert(QStringLiteral("teslimModu"), false);
    co_await SayfaKayitlari::ac(context, QStringLiteral("BelgeDetayOnlinePage"), a);
}

// Closes with a list of rows in the order they were picked, whereas single selection hands over
// one map.
void BelgeListesiPageState::secimiBitir()
{
    QVariantList l;
    for (const QVariantMap &s : std::as_const(m_secilenler))
        l << s;
    Q_EMIT kapat(l);
}

QCoro::Task<void> BelgeListesiPageState::longPress(QWidget *context, QVariantMap satir)
{
    QPointer<BelgeListesiPageState> ben(this);
    QPointer<QWidget> baglam(context);
    KwDialogs d;
    QVariantMap girdi;
    girdi.insert(QStringLiteral("ID"), 1);
    girdi.insert(QStringLiteral("NAME"), Static::getLangData(QStringLiteral("Belge Kopyala")));
    const QVariantList girdiler { girdi };
    const int secim = co_await d.showRadioAlert(
        baglam, Static::getLangData(QStringLiteral("Lütfen işlem belirtiniz")), girdiler, 0);
    if (!ben || secim != 1)
        co_return;
    co_await m_back.belgeKopyala(baglam, satir);
}

QCoro::Task<void> BelgeListesiPageState::kontrol(QWidget *context)
{
    QPointer<BelgeListesiPageState> ben(this);
    // The two lists run in parallel: entry i of both comes from the same row. They cover the local
    // rows now loaded, so the filter also limits what is checked.
    QStringList anahtarlar;
    QStringList numaralar;
    for (const QVariantMap &s : std::as_const(m_yerel)) {
        anahtarlar << s.value(QStringLiteral("GUID")).toString();
        numaralar << s.value(QStringLiteral("FICHENO")).toString();
    }
    const auto [tur, mTur] = BelgeListesiBack::kontrolTuru(m_a.belgeModulu);
    try {
        co_await m_sync->belgeKontrol(context, tur, mTur, anahtarlar, numaralar);
    } catch (const std::exception &e) {
        qWarning() << "Belge kontrolü:" << e.what();
    }
    if (ben)
        co_await belgeListesiGetir();
}

QCoro::Task<void> BelgeListesiPageState::gonder(QWidget *context)
{
    QPointer<BelgeListesiPageState> ben(this);
    Q_EMIT degisti();
    try {
        co_await m_sync->sunucuyaGonder(context, false, true);
    } catch (const std::exception &e) {
        qWarning() << "Gönderim:" << e.what();
    }
    // Reloaded after a failure too, so the rows show what is stored now even if the sending
    // stopped partway.
    if (ben)
        co_await belgeListesiGetir();
}
