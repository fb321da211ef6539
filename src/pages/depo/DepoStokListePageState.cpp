/*
 * Loads the stock of one warehouse, filters it by name and keeps the result for the page. Choosing
 * a warehouse or category, or scanning a code, changes a field and then runs stokAra, which posts
 * the request, filters on a worker thread and announces rows and error together with degisti.
 * Loads may overlap, and only the newest may publish.
 */
#include "DepoStokListePageState.h"

#include "ArkadaBirak.h"
#include "KavMetin.h"

#include "BllDepo.h"
#include "KavDeger.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "KwAdvTableBack.h"
#include "KwCell.h"
#include "KwDialogs.h"
#include "KwKaydedilmemis.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <qcoro/qcorofuture.h>

using namespace KavDeger;

DepoStokListePageState::DepoStokListePageState(QObject *parent)
    : QObject(parent)
    , kategori { { L("ID"), qint64(-1) }, { L("ADI"), Static::getLangData(L("Tümü")) } }
{
    const QVariant kendi = KavLocalStorage().personel().value(L("WAREHOUSE_REF"));
    depoNo = bos(kendi) ? 0 : tamsayi(kendi, 0);
}

bool DepoStokListePageState::transferGorunur() const
{
    // A missing level yields an empty map, so without a stored right the value falls to 0 and only
    // AUTH_ID 1 shows the button.
    const QVariantMap ambar = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L("AMBAR_YETKI")).toMap();
    return tamsayi(ambar.value(L("DEPO_TRANSFERI")), 0) == 1
        || tamsayi(KavLocalStorage().personel().value(L("AUTH_ID")), 0) == 1;
}

// trLowerCase has to see the capitals before toLower changes them. Names and search text both pass
// through here, so they compare alike.
QString DepoStokListePageState::kucukHarf(const QString &metin)
{
    return Ortak::trLowerCase(metin).toLower();
}

// Runs on a worker thread, so it is static and works only on its arguments. Empty text keeps every
// row; "kal" keeps "Mavi Kalem".
QList<QVariantMap> DepoStokListePageState::adaGoreSuz(const QVariantList &satirlar, const QString &metin)
{
    const QString aranan = kucukHarf(metin);
    QList<QVariantMap> l;
    l.reserve(satirlar.size());
    for (const QVariant &v : satirlar) {
        QVariantMap m = v.toMap();
        if (aranan.isEmpty() || kucukHarf(m.value(L("NAME")).toString()).contains(aranan))
            l << std::move(m);
    }
    return l;
}

QCoro::Task<void> DepoStokListePageState::stokAra()
{
    QPointer<DepoStokListePageState> ben(this);
    const quint64 no = m_yuklemeler.basla();
    // Any negative or missing category is sent as -1, while 0 and above go as they are: -5 becomes
    // -1, 7 stays 7.
    const qint64 kategoriId = tamsayi(kategori.value(L("ID")), -1) > -1 ? tamsayi(kategori.value(L("ID"))) : -1;
    const KavHttp::Form form { { L("stok_id"), L("-1") }, { L("depo_no"), QString::number(depoNo) },
        { L("kategoriID"), QString::number(kategoriId) } };
    KavHttp http;
    IslemSonucu cevap = co_await http.httpPost(L("/Malzeme/StokDepoDurum"), form);
    QVariantList ham
        = cevap.SonucJSON.typeId() == QMetaType::QVariantList ? cevap.SonucJSON.toList() : QVariantList();
    // ham already shares this list, so the answer's own reference is given up here; cevap is still
    // needed below for its status.
    arkadaBirak(std::exchange(cevap.SonucJSON, QVariant()));
    if (!ben || !m_yuklemeler.enYeni(no)) {
        arkadaBirak(std::move(ham));
        co_return;
    }
    // A whole warehouse can be a hundred thousand rows: filtered beside the screen.
    QFuture<QList<QVariantMap>> suzme = QtConcurrent::run(&DepoStokListePageState::adaGoreSuz, ham, aramaMetni);
    // The worker got copies of ham and aramaMetni, so typing during the filter does not touch its
    // data.
    QList<QVariantMap> l = co_await suzme;
    arkadaBirak(std::move(ham));
    // Checked again, since a newer load may have begun or the state may have gone during the
    // second wait.
    if (!ben || !m_yuklemeler.enYeni(no)) {
        arkadaBirak(std::move(l));
        co_return;
    }
    arkadaBirak(std::exchange(satirlar, std::move(l)));
    // an empty list alone would read as an empty warehouse
    if (cevap.basarili()) {
        yuklemeHatasi.reset();
    } else {
        yuklemeHatasi = KwYuklemeHatasi { kwHataNedeni(cevap), false };
        KwListeCercevesi::yuklemeHatasiniKaydet(Static::getLangData(L("StokListePage")), yuklemeHatasi->neden);
    }
    Q_EMIT degisti();
}

QCoro::Task<void> DepoStokListePageState::kategoriSec(QVariantMap secilen)
{
    kategori = std::move(secilen);
    co_await stokAra();
}

QCoro::Task<void> DepoStokListePageState::depoSec()
{
    QPointer<DepoStokListePageState> ben(this);
    QVariantList depolar;
    for (const QVariantMap &d : BllDepo().yetkiliDepolariGetir())
        depolar << d;
    KwDialogs dialogs;
    const int secim = co_await dialogs.showRadioAlert(
        baglam, Static::getLangData(L("Depolar")), depolar, depoNo, L("NAME"), L("NR"));
    // A negative result leaves the warehouse unchanged and loads nothing; 0 counts as a valid
    // number.
    if (!ben || secim < 0)
        co_return;
    depoNo = secim;
    co_await stokAra();
}

QCoro::Task<void> DepoStokListePageState::barkodOkut()
{
    QPointer<DepoStokListePageState> ben(this);
    const QString kod = co_await Ortak::barcodeScanner();
    if (!ben || kod.isEmpty())
        co_return;
    aramaMetni = kod;
    Q_EMIT degisti();
    co_await stokAra();
    if (!ben)
        co_return;
    // Cleared only after the load, because stokAra reads the text once the answer has arrived. The
    // rows stay filtered by the code while the field is empty for the next search.
    aramaMetni.clear();
    Q_EMIT degisti();
}

QCoro::Task<QString> DepoStokListePageState::exceleAktar()
{
    const auto D = [](const char *s) { return Static::getLangData(L(s)); };
    const KwCells sutunlar { std::make_shared<KwCell>(D("Kodu"), L("CODE")),
        std::make_shared<KwCell>(D("Adı"), L("NAME")), std::make_shared<KwCell>(D("Miktar"), L("AMOUNT")),
        std::make_shared<KwCell>(D("Birim"), L("UNITSETLINE_NAME")),
        std::make_shared<KwCell>(D("Depo"), L("WAREHOUSE_NAME")) };
    // The export outlives a page closed while the file is written.
    const auto back = std::make_unique<KwAdvTableBack>();
    co_return co_await back->setExcel(satirlar, sutunlar);
}

QCoro::Task<void> DepoStokListePageState::depoTransferi()
{
    // kaynakDepo and hedefDepo are left out, which the page's registration allows.
    const QVariantMap a { { L("satirlar"), QVariantList() }, { L("fisNo"), QString() } };
    co_await SayfaKayitlari::ac(baglam, L("DepoTransferiPage"), a);
}
