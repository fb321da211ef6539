/*
 * Keeps the three product lists in step with the service. Adding and removing post to the same
 * address, and afterwards the lists are fetched again rather than changed locally. The public
 * coroutines hold a shared pointer to the object across their waits, and yenile tells the page
 * when the lists have been read.
 */
#include "AyarKatalogaUrunAtamasiPageState.h"

#include "SayfaKayitlari.h"

#include <QScopeGuard>
#include <QWidget>

namespace {
using L = QLatin1String;
}

// The position here is also the index into listeler, which has three entries; a fourth showcase
// needs a fourth list there.
const QList<AyarKatalogaUrunAtamasiPageState::Katalog> &AyarKatalogaUrunAtamasiPageState::kataloglar()
{
    static const QList<Katalog> k { { QStringLiteral("O;"), QStringLiteral("Öne Çıkan Ürünler") },
        { QStringLiteral("K;"), QStringLiteral("Kampanyalı Ürünler") },
        { QStringLiteral("I;"), QStringLiteral("İndirimdeki Ürünler") } };
    return k;
}

QCoro::Task<void> AyarKatalogaUrunAtamasiPageState::katalogUrunleriniGetir()
{
    auto tut = shared_from_this();
    // Answers are gathered first and stored together, so a redraw during the waits does not see a
    // mix of old and new lists.
    QList<QVariant> cevaplar;
    for (const Katalog &k : kataloglar()) {
        const KavHttp::Form form { { L("katalogTur"), k.kod } };
        const IslemSonucu s = co_await m_http.httpPost(L("/V604Malzeme/KatalogUrunleriGetir"), form);
        cevaplar << s.SonucJSON;
    }
    // An answer without a list leaves that showcase as it was.
    for (int i = 0; i < cevaplar.size(); ++i)
        if (cevaplar.at(i).typeId() == QMetaType::QVariantList)
            listeler[i] = cevaplar.at(i).toList();
    if (yenile)
        yenile();
}

// Takes no hold of its own on the object; it relies on the one its caller keeps while waiting for
// it.
QCoro::Task<void> AyarKatalogaUrunAtamasiPageState::gonder(QString katalogTur, QString urunId)
{
    const KavHttp::Form form { { L("katalogTur"), katalogTur }, { L("urunID"), urunId } };
    co_await m_http.httpPost(L("/V604Malzeme/KatalogaUrunEkleSil"), form);
}

QVariantMap AyarKatalogaUrunAtamasiPageState::seciciArgumanlari(const QString &katalogTur) const
{
    QVariantList haric;
    for (int i = 0; i < kataloglar().size(); ++i)
        if (kataloglar().at(i).kod == katalogTur)
            for (const QVariant &u : listeler.at(i))
                haric << u.toMap().value(L("LOGICALREF")).toLongLong();
    return { { L("cokluUrunSecimi"), true }, { L("sayfaModu"), 1 }, { L("belgeTipi"), 1 },
        { L("bulunanUrunler"), QVariantList() }, { L("haricUrunRefleri"), haric }, { L("tumunuSecGoster"), false } };
}

QCoro::Task<void> AyarKatalogaUrunAtamasiPageState::katalogaUrunEkleSilMetod(
    QString katalogTur, bool urunSil, QString urunId)
{
    auto tut = shared_from_this();
    // The service toggles: a second tap while the first travels would put the product back.
    if (m_mesgul)
        co_return;
    m_mesgul = true;
    // Declared after tut, so it runs while the object still exists; it also frees the flag when a
    // call throws.
    const auto birak = qScopeGuard([this] { m_mesgul = false; });
    if (urunSil) {
        co_await gonder(katalogTur, urunId);
    } else {
        // The service toggles: a product already in the showcase would be taken out.
        const QVariantMap argumanlar = seciciArgumanlari(katalogTur);
        const QVariant secilen = co_await SayfaKayitlari::modalAc(baglam, QStringLiteral("StokListePage"), argumanlar);
        QVariantList satirlar;
        // The picker may answer with a list of rows or a single row; anything else, an empty map
        // included, sends nothing.
        if (secilen.typeId() == QMetaType::QVariantList)
            satirlar = secilen.toList();
        else if (secilen.typeId() == QMetaType::QVariantMap && !secilen.toMap().isEmpty())
            satirlar << secilen;
        for (const QVariant &s : std::as_const(satirlar)) {
            const QVariant ref = s.toMap().value(L("LOGICALREF"));
            // A missing id would turn into 0 and be sent as a product.
            if (ref.isValid() && !ref.isNull())
                co_await gonder(katalogTur, QString::number(ref.toLongLong()));
        }
    }
    co_await katalogUrunleriniGetir();
}
