/*
 * Builds two list screens, the current counting list and the ungrouped count records, out of a
 * frame, a table and a state object that does the requests. Clicks and field changes go to the
 * state; its `degisti` signal brings the new rows back into the table. Both constructors therefore
 * connect that signal before they start the first load. The ungrouped page also has a filter
 * drawer whose fields write into the state's `filtre`, which is sent when the confirm button is
 * pressed.
 */
#include "SayimListesiPage.h"

#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwDateTime.h"
#include "KwDropdownButtonFormField.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "SayfaKayitlari.h"
#include "SayimListesiPageState.h"
#include "Static.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The literal is read as UTF-8 because some callers pass Turkish text with letters such as "ş"
// instead of a plain key.
QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

} // namespace

SayimListesiPage::SayimListesiPage(QWidget *parent)
    : QWidget(parent), m_state(new SayimListesiPageState(this, this))
{
    setObjectName(L("sayimListesiPage"));
    auto *cerceve = new KwListeCercevesi(this, D("sayim_listesi"));
    QToolButton *sl = cerceve->baslikCubugu()->metinAksiyonu(D("S/L"), L("seriLotRaporuButonu"));
    // the bar's own text colour: white text vanished on the plain bar
    sl->setStyleSheet(L("font-size: 16px;"));
    connect(sl, &QToolButton::clicked, this, [this] { SayfaKayitlari::ac(this, L("SerilotSayimRaporu"), {}); });
    QToolButton *kaydet = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::onay, L("kaydetButonu"));
    connect(kaydet, &QToolButton::clicked, this, [this] { m_state->sayimListesiKaydet(); });
    m_tablo = new KwAdvancedTable(SayimListesiPageState::sutunlar(), {});
    m_tablo->setObjectName(L("sayimListesiTablosu"));
    // The whole row travels under "sayimKaydi", so the opened page gets the same fields the table
    // was given.
    m_tablo->onRowTap = [this](const QVariantMap &satir) {
        SayfaKayitlari::modalAc(this, L("GecmisSayimListesiPage"), { { L("sayimKaydi"), satir } });
    };
    cerceve->govdeEkle(m_tablo);
    connect(m_state, &SayimListesiPageState::degisti, this, [this] { m_tablo->setDataSource(m_state->satirlar); });
    m_state->sayimListesiGetir();
}

SayimListesiGrupsuzPage::SayimListesiGrupsuzPage(QWidget *parent)
    : QWidget(parent), m_state(new SayimListesiGrupsuzPageState(this)), m_durumlar(SayimListesiGrupsuzPageState::durumlar())
{
    // The parent is set here because it comes after `simdi` in the state's constructor; passing it
    // there would mean giving up the default time.
    m_state->setParent(this);
    setObjectName(L("sayimListesiGrupsuzPage"));
    m_cerceve = new KwListeCercevesi(this, D("Sayım Listesi"));
    m_cerceve->filtreButonu(KwIkon::filtre, palette().color(QPalette::Highlight));
    QVBoxLayout *alanlar = m_cerceve->cekmeceKur({});
    // `alan` serves as filter key and object name at once. The change handler outlives this
    // lambda, so it keeps copies; the pointer stays good because the callers pass string literals.
    const auto tarih = [this, alanlar](const char *baslik, const char *alan) {
        KwDateTime::Ayarlar a;
        // The pattern covers 19 characters, so anything behind the seconds is cut off: "2024-05-01
        // 10:20:30.000" would otherwise not parse and give an invalid date.
        a.value = QDateTime::fromString(m_state->filtre.value(L(alan)).left(19), L("yyyy-MM-dd HH:mm:ss")).date();
        a.title = new QLabel(D(baslik));
        a.onChanged = [this, alan](const QVariant &v) { m_state->tarihSecildi(L(alan), v); };
        auto *d = new KwDateTime(a);
        d->setObjectName(L(alan));
        alanlar->addWidget(d);
    };
    tarih("Başlangıç Tarihi", "tarih1");
    tarih("Bitiş Tarihi", "tarih2");
    KwDropdownButtonFormField::Ayarlar da;
    da.dataItemValue = L("ID");
    da.dataItemText = L("ADI");
    da.labelText = D("Durum");
    auto *durum = new KwDropdownButtonFormField(
        -1, m_durumlar, [this](const QString &v) { m_state->filtreDegisti(L("durum"), v); }, da);
    durum->setObjectName(L("durum"));
    alanlar->addWidget(durum);
    // The user dropdown gets a box of its own, so it can be replaced later without losing its
    // place above the confirm button.
    m_kullaniciKutusu = new QWidget;
    new QVBoxLayout(m_kullaniciKutusu);
    m_kullaniciKutusu->layout()->setContentsMargins(0, 0, 0, 0);
    alanlar->addWidget(m_kullaniciKutusu);
    auto *onayla = new QPushButton(D("Onayla"));
    onayla->setObjectName(L("onaylaButonu"));
    onayla->setMaximumSize(500, 50);
    onayla->setMinimumHeight(50);
    connect(onayla, &QPushButton::clicked, this, [this]() -> QCoro::Task<void> {
        // `ben` lives in the coroutine's frame, whereas the captured `this` belongs to the
        // connection and goes with the page; hence the check before any member is used.
        QPointer<SayimListesiGrupsuzPage> ben(this);
        co_await m_state->raporGetir();
        if (ben)
            m_cerceve->cekmeceyiAc(false);
    });
    alanlar->addWidget(onayla);
    alanlar->addStretch();

    m_tablo = new KwAdvancedTable(SayimListesiGrupsuzPageState::sutunlar(), {});
    m_tablo->setObjectName(L("sayimListesiTablosu"));
    m_cerceve->govdeEkle(m_tablo);
    connect(m_state, &SayimListesiGrupsuzPageState::degisti, this, [this] {
        m_tablo->setDataSource(m_state->satirlar);
        kullaniciKutusunuKur();
    });
    // Gives the drawer its dropdown with the placeholder entry before the loads. The user load
    // emits `degisti` before it returns, so the table and the connection must exist by then.
    kullaniciKutusunuKur();
    m_state->raporGetir();
    m_state->kullanicilariGetir();
}

// Runs on every `degisti`, also when just the rows changed. The choice survives the rebuild
// because it is read back from `filtre`, not from the old widget.
void SayimListesiGrupsuzPage::kullaniciKutusunuKur()
{
    KwListeCercevesi::temizle(m_kullaniciKutusu->layout());
    KwDropdownButtonFormField::Ayarlar a;
    a.dataItemValue = L("ID");
    a.dataItemText = L("CLIENT_NAME");
    a.labelText = D("Kullanıcı");
    auto *k = new KwDropdownButtonFormField(m_state->filtre.value(L("kullaniciID")), m_state->kullanicilar,
        [this](const QString &v) { m_state->filtreDegisti(L("kullaniciID"), v); }, a);
    k->setObjectName(L("kullanici"));
    m_kullaniciKutusu->layout()->addWidget(k);
}
