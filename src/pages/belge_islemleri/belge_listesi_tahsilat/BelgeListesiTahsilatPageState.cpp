/*
 * Holds the filter and the loaded rows of the collections list and runs its actions. A full load
 * reads the local rows synchronously, announces them with degisti, then asks the ERP and announces
 * again when the answer comes. Correcting, deleting, sending and checking end in that same full
 * load, so the list shows what is stored and not what was edited. A guard taken before each wait
 * detects that the object was destroyed meanwhile.
 */
#include "BelgeListesiTahsilatPageState.h"

#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KwDialogs.h"
#include "Static.h"
#include "Sync.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QWidget>

BelgeListesiTahsilatPageState::BelgeListesiTahsilatPageState(QObject *parent)
    : QObject(parent)
    , m_sync(std::make_unique<Sync>())
{
    // Both ends of the range start as now, which the local query reduces to the day, so the list
    // opens with today's records. -1 means no restriction.
    const QDateTime simdi = QDateTime::currentDateTime();
    filtre = { { QStringLiteral("IS_SYNC"), -1 }, { QStringLiteral("M_TYPE"), -1 }, { QStringLiteral("TARIH"), simdi },
        { QStringLiteral("TARIH2"), simdi }, { QStringLiteral("ARANAN"), aranan() } };
    yazici = [this](qint64 id, YazdirSecenekleri s) { m_yazici.yazdir(id, std::move(s)); };
}

BelgeListesiTahsilatPageState::~BelgeListesiTahsilatPageState() = default;

QString &BelgeListesiTahsilatPageState::aranan()
{
    static QString metin;
    return metin;
}

// The current search text enters the filter here, just before the query. If reading fails, the
// earlier local rows stay and the ERP is still asked.
void BelgeListesiTahsilatPageState::tahsilatListesiGetir()
{
    filtre.insert(QStringLiteral("ARANAN"), aranan());
    try {
        m_yerel = m_back.tahsilatlariGetir(filtre);
    } catch (const std::exception &e) {
        qWarning() << "Tahsilatlar okunamadı:" << e.what();
    }
    // Emitted before the ERP request so the local rows do not wait for the network.
    Q_EMIT degisti();
    onlineTahsilatListesiGetir();
}

QCoro::Task<void> BelgeListesiTahsilatPageState::onlineTahsilatListesiGetir()
{
    QPointer<BelgeListesiTahsilatPageState> ben(this);
    // Each request takes a number. If request 2 starts while 1 is under way, the answer to 1 finds
    // m_erpIstek at 2 and is dropped, whichever arrives first.
    const int bu = ++m_erpIstek;
    m_erpYukleniyor = true;
    const QVariant ref = KavLocalStorage().personel().value(QStringLiteral("CLIENT_SLSMAN_REF"));
    // -1 is sent when the stored personnel record has no numeric salesman reference.
    const qint64 plasiyer = KavJson::sayiMi(ref) ? qint64(ref.toDouble()) : -1;
    // Stays empty when the call throws, which separates a failure from a successful answer with no
    // rows.
    std::optional<QList<QVariantMap>> gelen;
    try {
        const QDateTime bas = filtre.value(QStringLiteral("TARIH")).toDateTime();
        const QDateTime bit = filtre.value(QStringLiteral("TARIH2")).toDateTime();
        const QList<int> moduller { 4, 5, 10 };
        gelen = co_await m_back.onlineTahsilatOdemeGetir(aranan(), bas, plasiyer, moduller, bit);
    } catch (const std::exception &e) {
        qWarning() << "ERP tahsilatları alınamadı:" << e.what();
    }
    // The guard is tested first, because m_erpIstek belongs to the object that may be gone. An
    // outdated answer also leaves the loading flag alone, since the newer request still needs it.
    if (!ben || bu != m_erpIstek)
        co_return;
    m_erpYukleniyor = false;
    m_erpHata = !gelen;
    if (gelen) // a failed load keeps the rows shown
        m_erp = std::move(*gelen);
    Q_EMIT degisti();
}

QCoro::Task<void> BelgeListesiTahsilatPageState::tahsilatGuncelle(QWidget *context, QVariantMap duzenlenen)
{
    QPointer<BelgeListesiTahsilatPageState> ben(this);
    const auto sonuc = co_await m_back.onayliGuncelle(context, duzenlenen);
    // onayliGuncelle has already shown its own message for a refusal, and a cancelled question
    // needs none.
    if (!ben || sonuc != BelgeListesiTahsilatBack::Sonuc::Yazildi)
        co_return;
    tahsilatListesiGetir();
    KwDialogs::snackBar(Static::getLangData(QStringLiteral("bilgi")),
        Static::getLangData(QStringLiteral("islem_basariyla_tamamlandi")), 4000);
}

QCoro::Task<void> BelgeListesiTahsilatPageState::tahsilatSil(QWidget *context, QVariantMap satir)
{
    QPointer<BelgeListesiTahsilatPageState> ben(this);
    const bool silindi = co_await m_back.onayliSil(context, satir);
    if (ben && silindi)
        tahsilatListesiGetir();
}

QCoro::Task<void> BelgeListesiTahsilatPageState::yeniNumara(QWidget *context, QVariantMap satir)
{
    QPointer<BelgeListesiTahsilatPageState> ben(this);
    const auto numara = co_await m_back.yeniNumara(satir, true);
    if (!ben || !numara)
        co_return;
    // The number goes into this coroutine's copy of the row. It is stored only if the user
    // confirms the question in tahsilatGuncelle; otherwise the record keeps its old number.
    satir.insert(QStringLiteral("FICHE_NO"), *numara);
    Q_EMIT degisti();
    co_await tahsilatGuncelle(context, satir);
}

void BelgeListesiTahsilatPageState::yazdir(const QVariantMap &satir)
{
    YazdirSecenekleri s;
    s.belgeTur = 2;
    s.fisDetaylari = QList<QVariantMap> { satir };
    const QVariant id = satir.value(QStringLiteral("PK_ID"));
    // A row without a stored id, such as one from the ERP, is passed with -1; its contents travel
    // in fisDetaylari.
    yazici(KavJson::sayiMi(id) ? qint64(id.toDouble()) : -1, s);
}

QCoro::Task<void> BelgeListesiTahsilatPageState::gonder(QWidget *context)
{
    QPointer<BelgeListesiTahsilatPageState> ben(this);
    Q_EMIT degisti();
    co_await m_sync->sunucuyaGonder(context, false, true);
    // Reloaded whatever the outcome, since some records may have changed their send state.
    if (ben)
        tahsilatListesiGetir();
}

QCoro::Task<void> BelgeListesiTahsilatPageState::kontrol(QWidget *context)
{
    QPointer<BelgeListesiTahsilatPageState> ben(this);
    // Two parallel lists: the same index in both belongs to the same local row, so they must be
    // filled together. They are built before the wait and do not depend on m_yerel afterwards.
    QStringList anahtarlar;
    QStringList numaralar;
    for (const QVariantMap &s : std::as_const(m_yerel)) {
        anahtarlar << s.value(QStringLiteral("SPEC_FIELD3")).toString();
        numaralar << s.value(QStringLiteral("FICHE_NO")).toString();
    }
    co_await m_sync->belgeKontrol(context, 2, 0, anahtarlar, numaralar);
    if (ben)
        tahsilatListesiGetir();
}
