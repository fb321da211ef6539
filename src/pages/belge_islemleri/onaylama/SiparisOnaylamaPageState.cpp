/*
 * Holds the filter and the rows of the order approval list and runs the actions on them.
 * Searching, filtering, deciding and opening a detail all lead to sistemSiparisListesiMetod(),
 * which asks the service with the current filter, stores the rows or the failure and emits
 * degisti(). Methods that go on using this object after a wait guard it with a QPointer, since it
 * may be destroyed while a dialog, page or request is pending. altSatirlar() and renk() turn one
 * row into text and colour without touching the state.
 */
#include "SiparisOnaylamaPageState.h"

#include "KavJson.h"
#include "KavTarih.h"
#include "KwListeCercevesi.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <exception>

namespace {

bool var(const QVariant &v)
{
    return v.isValid() && !v.isNull();
}

QString metin(const QVariant &v)
{
    return var(v) ? v.toString() : QString();
}

std::optional<double> sayi(const QVariant &v)
{
    if (KavJson::sayiMi(v))
        return v.toDouble();
    bool ok = false;
    const double d = metin(v).toDouble(&ok);
    return ok ? std::optional(d) : std::nullopt;
}

} // namespace

SiparisOnaylamaPageState::SiparisOnaylamaPageState(QObject *parent)
    : QObject(parent)
    , filtre(SiparisOnaylamaBack::varsayilanFiltre())
{
}

QCoro::Task<void> SiparisOnaylamaPageState::sistemSiparisListesiMetod()
{
    QPointer<SiparisOnaylamaPageState> ben(this);
    // Numbers the request so that only the newest may answer: if call 1 comes back after call 2
    // was started, bu is 1 and m_istek 2, and call 1 leaves the rows and the error state alone.
    const int bu = ++m_istek;
    std::optional<QList<QVariantMap>> gelen;
    QString neden;
    try {
        gelen = co_await m_back.sistemSiparisListesi(filtre);
    } catch (const SiparisListesiGelmedi &e) {
        neden = e.neden;
    } catch (const std::exception &e) {
        qWarning() << "Onay bekleyen siparişler alınamadı:" << e.what();
    }
    if (!ben || bu != m_istek)
        co_return;
    m_yuklenemedi = !gelen;
    m_hataNedeni = gelen ? QString() : neden;
    if (!gelen)
        KwListeCercevesi::yuklemeHatasiniKaydet(Static::getLangData(QStringLiteral("SiparisOnaylamaPage")), neden);
    if (gelen) // no list: the rows on screen stay
        m_satirlar = *gelen;
    Q_EMIT degisti();
}

QCoro::Task<void> SiparisOnaylamaPageState::aramaGonder(QString aranan)
{
    filtre.insert(QStringLiteral("aranan"), aranan);
    co_await sistemSiparisListesiMetod();
}

QCoro::Task<void> SiparisOnaylamaPageState::filtreAc(QWidget *context, QString iconId)
{
    QPointer<SiparisOnaylamaPageState> ben(this);
    co_await m_back.filtre(iconId, filtre, context);
    if (ben)
        co_await sistemSiparisListesiMetod();
}

QCoro::Task<void> SiparisOnaylamaPageState::onayRetIslemi(QWidget *context, int karar, QVariantMap satir)
{
    QPointer<SiparisOnaylamaPageState> ben(this);
    // The returned bool is not used: a failed decision has already been reported in an alert, and
    // the rows are reloaded either way.
    co_await m_back.belgeKaydetPratik(karar, satir, context);
    if (ben)
        co_await sistemSiparisListesiMetod();
}

QCoro::Task<void> SiparisOnaylamaPageState::sistemSiparisleriPage(QWidget *context, QVariantMap satir)
{
    QPointer<SiparisOnaylamaPageState> ben(this);
    const QVariantMap argumanlar { { QStringLiteral("satir"), satir } };
    co_await SayfaKayitlari::ac(context, QStringLiteral("BelgeDetaySistemPage"), argumanlar);
    if (ben)
        co_await sistemSiparisListesiMetod();
}

QStringList SiparisOnaylamaPageState::altSatirlar(const QVariantMap &s)
{
    const QString depo = metin(s.value(QStringLiteral("DEPO_ADI")));
    QStringList l { metin(s.value(QStringLiteral("SLSMAN_DEFINITION"))) + QStringLiteral(" - ")
            + (depo.isEmpty() ? Static::getLangData(QStringLiteral("Ambar belirtilmemiş")) : depo),
        metin(s.value(QStringLiteral("FICHENO"))) };
    const auto tarih = KavTarih::oku(metin(s.value(QStringLiteral("DATE_"))));
    // An unreadable date adds an empty line, so the date keeps its third place.
    l << (tarih ? tarih->zaman.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    const auto yetkili = sayi(s.value(QStringLiteral("TBX_CLIENT_ID_YETKILI")));
    // The counterpart of the limit in renkGetir(): -1 adds the line, -2 or a missing value does
    // not.
    if (yetkili && *yetkili > -2)
        l << QStringLiteral("(") + metin(s.value(QStringLiteral("YETKILI_CLIENT_NAME"))) + QLatin1Char(' ')
                + metin(s.value(QStringLiteral("DURUM"))) + QLatin1Char(')');
    return l;
}

QColor SiparisOnaylamaPageState::renk(const QVariantMap &s)
{
    // A STATUS that cannot be read counts as 0, neither approved nor refused, so
    // TBX_CLIENT_ID_YETKILI decides the colour.
    return SiparisOnaylamaBack::renkGetir(
        s.value(QStringLiteral("TBX_CLIENT_ID_YETKILI")), int(sayi(s.value(QStringLiteral("STATUS"))).value_or(0)));
}
