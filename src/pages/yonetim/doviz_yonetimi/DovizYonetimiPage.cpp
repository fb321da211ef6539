/*
 * Shows the currencies in a table where each can be switched active or inactive, and sends the
 * flags to the service. The state works on a modifiable copy of Static::dovizListesi: a check box
 * changes m_satirlar, degisti refills the table, and m_kaydedilen keeps the rows as last stored
 * for the unsaved check. After the answer to a save the currency list is downloaded again in a
 * task of its own that does not depend on the page.
 */
#include "DovizYonetimiPage.h"

#include "BllDovizCins.h"
#include "KavJson.h"
#include "KwAdvancedTable.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwKaydetEylemi.h"
#include "KwListeCercevesi.h"
#include "KwTema.h"
#include "Ortak.h"
#include "YonetimYardim.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

namespace {

QCoro::Task<void> dovizleriIndir()
{
    // Owned by this frame: the download may outlive the page.
    BllDovizCins doviz;
    co_await doviz.syncDovizCinsi(false);
}

} // namespace

DovizYonetimiPageState::DovizYonetimiPageState(QObject *parent)
    : QObject(parent)
{
    QList<QVariantMap> l;
    for (const QVariant &v : Static::dovizListesi())
        l << v.toMap();
    m_satirlar = Ortak::makeModifiableResults(l);
    // The name is worked out once here and put back into the row, because the table column reads
    // DovizAdi directly.
    for (QVariantMap &s : m_satirlar)
        s.insert(L("DovizAdi"), ad(s));
    m_kaydedilen = m_satirlar;
}

QString DovizYonetimiPageState::ad(const QVariantMap &satir)
{
    const QString a = metin(satir.value(L("DovizAdi")));
    // the service's currencies carry their own names; the built-in two are this program's texts
    return KavDeger::tamsayi(satir.value(L("ID"))) > 0 || a.isEmpty() ? a : Static::getLangData(a);
}

// Only the active flag is compared, the one value the user changes here. The size test comes first
// because at(i) needs both lists to be equally long.
bool DovizYonetimiPageState::kaydedilmemisVar() const
{
    if (m_satirlar.size() != m_kaydedilen.size())
        return true;
    for (qsizetype i = 0; i < m_satirlar.size(); ++i)
        if (aktif(m_satirlar.at(i)) != aktif(m_kaydedilen.at(i)))
            return true;
    return false;
}

bool DovizYonetimiPageState::aktif(const QVariantMap &satir)
{
    return KavDeger::tamsayi(satir.value(L("Aktif"))) == 1;
}

// A currency without DovizSimge shows its code instead: an empty symbol with the code USD gives
// "USD".
QString DovizYonetimiPageState::simge(const QVariantMap &satir)
{
    const QString s = metin(satir.value(L("DovizSimge")));
    return s.isEmpty() ? metin(satir.value(L("DovizKodu"))) : s;
}

void DovizYonetimiPageState::aktifDegistir(const QVariantMap &satir, bool aktif)
{
    // The row is found by its whole content, so satir must be as the table last got it; a copy
    // that matches no current row changes nothing.
    const qsizetype i = m_satirlar.indexOf(satir);
    if (i < 0)
        return;
    m_satirlar[i].insert(L("Aktif"), aktif ? 1 : 0);
    Q_EMIT degisti();
}

// The built-in currencies have no positive ID and stay out of the request: of the IDs -1, 0, 3 and
// 7, only 3 and 7 are sent.
QList<QVariantMap> DovizYonetimiPageState::gonderilecekler(const QList<QVariantMap> &satirlar)
{
    QList<QVariantMap> l;
    for (const QVariantMap &s : satirlar)
        if (KavDeger::tamsayi(s.value(L("ID"))) > 0)
            l << s;
    return l;
}

KwCells DovizYonetimiPageState::sutunlar()
{
    auto aktiflik = std::make_shared<KwCell>(L("Aktiflik"), L("Aktif"));
    aktiflik->width = 100;
    // The builder goes along with the column into the table, so it holds the state weakly and a
    // toggle after the state is gone is ignored.
    QPointer<DovizYonetimiPageState> ben(this);
    aktiflik->cellBuilder = [ben](const QVariantMap &satir) -> QWidget * {
        auto *kutu = new QCheckBox;
        kutu->setObjectName(L("aktifKutusu"));
        // Set before toggled is connected, so drawing an active row is not taken for a change by
        // the user.
        kutu->setChecked(aktif(satir));
        QObject::connect(kutu, &QCheckBox::toggled, kutu, [ben, satir](bool secili) {
            if (ben)
                ben->aktifDegistir(satir, secili);
        });
        return kutu;
    };
    auto simgeSutunu = std::make_shared<KwCell>(L("Simge"), L("DovizSimge"));
    simgeSutunu->width = 100;
    simgeSutunu->cellBuilder = [](const QVariantMap &satir) -> QWidget * {
        auto *e = new QLabel(simge(satir));
        e->setObjectName(L("simge"));
        const QColor renk = aktif(satir) ? Static::renkGetir() : QColor(Qt::red);
        e->setProperty("renk", renk);
        e->setStyleSheet(QStringLiteral("color:%1;").arg(renk.name()));
        return e;
    };
    return { aktiflik, simgeSutunu, std::make_shared<KwCell>(L("Döviz"), L("DovizAdi")),
        std::make_shared<KwCell>(L("Efektif Alış"), L("EfektifAlis"), EnmCellType::money),
        std::make_shared<KwCell>(L("Efektif Satış"), L("EfektifSatis"), EnmCellType::money) };
}

QCoro::Task<bool> DovizYonetimiPageState::dovizCinsleriKaydet()
{
    QPointer<DovizYonetimiPageState> ben(this);
    QVariantList giden;
    // The rows as sent are kept aside: a box toggled while the request runs changes m_satirlar
    // only, so after a success it still differs from m_kaydedilen and counts as unsaved.
    const QList<QVariantMap> gonderilen = m_satirlar;
    for (const QVariantMap &s : gonderilecekler(gonderilen))
        giden << s;
    HttpPostSecenekleri secenek;
    secenek.showLoading = true;
    // Owned by this call: it must outlive the request even when the screen has gone.
    KavHttp http;
    const KavHttp::Form form { { QStringLiteral("dovizler"), QString::fromUtf8(KavJson::yaz(giden)) } };
    const IslemSonucu cevap = co_await http.httpPost(QStringLiteral("/Tanimlamalar/DovizCinsleriKaydet"), form, secenek);
    // Not awaited: a QCoro task starts at once and runs on after its Task object is dropped. It
    // stands before the ben test, so the download starts whatever the answer was and also when the
    // page has gone.
    dovizleriIndir();
    // Members are used from here on, so a destroyed state ends the call, without a message.
    if (!ben)
        co_return false;
    // The grid keeps the edits: a refusal must not pass for a save.
    if (cevap.kod() != 1)
        KwDialogs::snackBar(dil("uyari"), kwIslemHatasi(dil("islem_hata"), cevap), 4000);
    else {
        // Only a stored answer moves the base of the unsaved check; after a refusal the changed
        // flags still count as unsaved.
        m_kaydedilen = gonderilen;
        KwDialogs::islemBasarili();
    }
    co_return cevap.kod() == 1;
}

DovizYonetimiPage::DovizYonetimiPage(QWidget *parent)
    : QWidget(parent)
    , m_durum(new DovizYonetimiPageState(this))
{
    setObjectName(L("dovizYonetimiPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("doviz_kurlari"), KwAppBar::Gorunum::Tema);
    QVBoxLayout *kolon = cerceve->kolon();
    kolon->setSpacing(0);
    auto *baslik = new QFrame;
    baslik->setStyleSheet(QStringLiteral("background:white;"));
    auto *satir = new QHBoxLayout(baslik);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("money")), KwTema::renk(), 24));
    satir->addWidget(ikon);
    auto *yazi = new QLabel(dil("doviz_bilgileri"));
    yazi->setStyleSheet(QStringLiteral("color:%1;").arg(KwTema::renk().name()));
    satir->addWidget(yazi, 1);
    kolon->addWidget(baslik);
    auto *ayrac = new QFrame;
    ayrac->setFrameShape(QFrame::HLine);
    kolon->addWidget(ayrac);
    m_tablo = new KwAdvancedTable(m_durum->sutunlar(), m_durum->satirlar());
    cerceve->govdeEkle(m_tablo);
    auto *kaydet = new QPushButton(this);
    kaydet->setObjectName(L("kaydetButonu"));
    kaydet->setIcon(KwIkon::ikon(KwIkon::onay, Qt::white));
    kaydet->setFixedSize(56, 56);
    kaydet->setStyleSheet(QStringLiteral("background:%1;border-radius:28px;").arg(KwTema::renk().name()));
    auto *alt = new QHBoxLayout;
    alt->setContentsMargins(12, 12, 12, 12);
    alt->addStretch(1);
    alt->addWidget(kaydet);
    kolon->addLayout(alt);
    // a second press while the flags travel does nothing
    (new KwKaydetEylemi(this))->dugme(kaydet, [this] { return kaydetIsi(); });
    kwKaydedilmemisSor(this, [this] { return m_durum->kaydedilmemisVar(); });
    // Queued, because degisti comes from inside a check box of this table; setDataSource runs once
    // that box has finished its toggled signal.
    connect(m_durum, &DovizYonetimiPageState::degisti, this,
        [this] { m_tablo->setDataSource(m_durum->satirlar()); }, Qt::QueuedConnection);
}

QCoro::Task<void> DovizYonetimiPage::kaydetIsi()
{
    // the state, a child of the page, is not touched by this frame after the answer
    co_await m_durum->dovizCinsleriKaydet();
}
