/*
 * Keeps the filter, the warehouse list and the loaded transfers behind a list page, and emits
 * degisti when a load ends or the warehouses arrive. A load copies the search text into the
 * filter, awaits the service and filters the answer by status once more before it replaces the
 * list. depolariGetir has to run first for names to resolve and for a non-administrator to be
 * offered approval, as both search m_depolar. Closing the opened detail starts a fresh load.
 */
#include "TransferOnaylamaPageState.h"

#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTarih.h"
#include "KwListeCercevesi.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QPointer>

namespace {

constexpr qint64 saniyeHafta = 604800;

// Whatever sayiMi refuses becomes nullopt instead of 0, so callers can tell "no number" from a
// real 0. Fractions are cut off: 1.9 gives 1.
std::optional<qint64> numara(const QVariant &v)
{
    if (!KavJson::sayiMi(v))
        return std::nullopt;
    return qint64(v.toDouble());
}

} // namespace

TransferOnaylamaPageState::TransferOnaylamaPageState(QObject *parent)
    : QObject(parent)
{
    // The clock is read once, so the two ends of the period are exactly 604800 seconds (7 × 24 ×
    // 3600) apart.
    const QDateTime simdi = QDateTime::currentDateTime();
    filtre.insert(QStringLiteral("aranan"), QString());
    filtre.insert(QStringLiteral("tarih1"), KavTarih::servisMetni(simdi.addSecs(-saniyeHafta)));
    filtre.insert(QStringLiteral("tarih2"), KavTarih::servisMetni(simdi));
    filtre.insert(QStringLiteral("statu"), 1);
}

void TransferOnaylamaPageState::depolariGetir()
{
    m_depolar.clear();
    m_depolar << QVariantMap { { QStringLiteral("NR"), qint64(-1) },
        { QStringLiteral("NAME"), Static::getLangData(QStringLiteral("seciniz")) } };
    m_depolar << m_depo.yetkiliDepolariGetir();
    Q_EMIT degisti();
}

// An entry whose NR is no number gives an empty optional, which never equals the engaged n. The
// number -1 finds the placeholder entry and returns its text.
QString TransferOnaylamaPageState::depoAdiGetir(const QVariant &nr) const
{
    // a missing number must not meet warehouse 0
    if (const auto n = numara(nr))
        for (const QVariantMap &d : m_depolar)
            if (numara(d.value(QStringLiteral("NR"))) == n)
                return d.value(QStringLiteral("NAME")).toString();
    return QStringLiteral("- - - - -");
}

bool TransferOnaylamaPageState::oneriMi(const QVariantMap &transfer)
{
    return numara(transfer.value(QStringLiteral("DESTSTATUS"))) == 1;
}

QCoro::Task<void> TransferOnaylamaPageState::depoTransferFisleriGetir()
{
    QPointer<TransferOnaylamaPageState> ben(this);
    // Numbers the loads so that only the newest may write: if load 2 starts while load 1 waits,
    // m_istek is 2 and the answer to load 1 is dropped.
    const int no = ++m_istek;
    filtre.insert(QStringLiteral("aranan"), aramaMetni);
    const IslemSonucu cevap = co_await m_depo.depoTransferFisleriCevabi(filtre);
    if (!ben || no != m_istek)
        co_return;
    // A failed request keeps what is shown; an answer with no transfers empties the list, or
    // an approved last proposal would stay on screen. A list without an accepted code is no
    // answer of the service.
    const auto hata = [&](const QString &neden) {
        m_yuklenemedi = true;
        m_hataNedeni = neden;
        KwListeCercevesi::yuklemeHatasiniKaydet(Static::getLangData(QStringLiteral("Transfer Onaylama")), neden);
        Q_EMIT degisti();
    };
    if (!KavHttp::kodKabulEdilir(cevap.kod()) || cevap.SonucJSON.typeId() != QMetaType::QVariantList) {
        hata(cevap.mesaj());
        co_return;
    }
    const int statu = filtre.value(QStringLiteral("statu")).toInt();
    // The result is gathered apart from m_transferler, so a bad entry halfway through the answer
    // leaves the shown list whole.
    QList<QVariantMap> kalan;
    for (const QVariant &v : cevap.SonucJSON.toList()) {
        if (v.typeId() != QMetaType::QVariantMap) {
            hata({});
            co_return;
        }
        const QVariantMap t = v.toMap();
        // Under any status but -1, a transfer without a numeric DESTSTATUS is dropped, because an
        // empty optional equals no number.
        if (statu == -1 || numara(t.value(QStringLiteral("DESTSTATUS"))) == statu)
            kalan << t;
    }
    m_transferler = std::move(kalan);
    m_yuklenemedi = false;
    m_hataNedeni.clear();
    Q_EMIT degisti();
}

QCoro::Task<void> TransferOnaylamaPageState::statuSec(int statu)
{
    filtre.insert(QStringLiteral("statu"), statu);
    co_await depoTransferFisleriGetir();
}

void TransferOnaylamaPageState::tarihSec(const QString &anahtar, const QDate &gun)
{
    if (gun.isValid())
        filtre.insert(anahtar, KavTarih::servisMetni(QDateTime(gun, QTime(0, 0))));
}

bool TransferOnaylamaPageState::onayVerebilir(const QVariantMap &transfer) const
{
    if (!oneriMi(transfer))
        return false;
    if (KavLocalStorage().personel().value(QStringLiteral("AUTH_ID")).toLongLong() == 1)
        return true;
    // Two empty optionals compare equal, so without this exit a transfer lacking DESTINDEX would
    // match a warehouse lacking NR.
    const auto hedef = numara(transfer.value(QStringLiteral("DESTINDEX")));
    if (!hedef)
        return false;
    // the first entry is the "seciniz" placeholder, not a warehouse
    for (qsizetype i = 1; i < m_depolar.size(); ++i)
        if (numara(m_depolar.at(i).value(QStringLiteral("NR"))) == hedef)
            return true;
    return false;
}

// transfer is taken by value because the coroutine goes on after the caller's own variable may be
// gone.
QCoro::Task<void> TransferOnaylamaPageState::onaylama(QWidget *context, QVariantMap transfer)
{
    QPointer<TransferOnaylamaPageState> ben(this);
    QVariantMap a;
    a.insert(QStringLiteral("belgeTuru"), 4);
    a.insert(QStringLiteral("satir"), transfer);
    a.insert(QStringLiteral("onayModu"), onayVerebilir(transfer));
    a.insert(QStringLiteral("teslimModu"), false);
    co_await SayfaKayitlari::ac(context, QStringLiteral("BelgeDetayOnlinePage"), a);
    if (ben)
        co_await depoTransferFisleriGetir();
}
