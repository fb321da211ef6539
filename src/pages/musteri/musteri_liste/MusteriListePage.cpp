/*
 * Builds the customer list screen and hands user actions to a MusteriListePageState, which holds
 * the rows, the filter and the sort order. The constructor creates the widgets, connects the
 * state's signals and then asks for the first rows. When the state emits degisti, ciz() builds the
 * rows again from it; kapat closes the page with the result it carries. The drawer fields write
 * straight into the state's filter map, which the next search reads.
 */
#include "MusteriListePage.h"

#include "KwAgResmi.h"
#include "BllResim.h"
#include "KwAppBar.h"
#include "KwListeCercevesi.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSearchBar.h"
#include "KwSlidableListView.h"
#include "KwTema.h"
#include "MusteriListeBack.h"
#include "Ortak.h"
#include "Static.h"
#include "Yetki.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t kisiEkleIkonu = 0xe7fe; // person_add
constexpr char16_t kameraIkonu = 0xe3b0; // camera_alt
constexpr char16_t paraIkonu = 0xe227; // attach_money
constexpr char16_t siralaIkonu = 0xe053; // sort_by_alpha
constexpr char16_t konumVarIkonu = 0xe0c8; // location_on
constexpr char16_t konumYokIkonu = 0xe0c7; // location_off
constexpr char16_t dahaIkonu = 0xe5d3; // more_horiz

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Turns the maps of the action lists into the swipe view's own structure. The icon is stored as a
// number and cast to the character code that is drawn in white. The buttonID comes back through
// onAction and selects the branch in MusteriListePageState::eylem().
QList<KwSlidableListView::Eylem> eylemler(const QVariantList &girdiler)
{
    QList<KwSlidableListView::Eylem> l;
    for (const QVariant &v : girdiler) {
        const QVariantMap g = v.toMap();
        l << KwSlidableListView::Eylem { g.value(QStringLiteral("color")).value<QColor>(),
            KwIkon::ikon(char16_t(g.value(QStringLiteral("icon")).toInt()), Qt::white),
            g.value(QStringLiteral("label")).toString(), g.value(QStringLiteral("buttonID")).toString() };
    }
    return l;
}

QString paraMetni(double tutar)
{
    return KwListeParcalari::yerelPara(Ortak::formatMoney(tutar));
}

// The row's content; a tap on it is the row's tap, a tap on the picture shows the pictures.
class SatirIcerigi : public QWidget
{
public:
    // Left empty, a click does nothing; satirYap() sets it once the row is built.
    std::function<void()> tiklandi;

protected:
    // The check box and the picture button accept their own mouse events, so clicks on them do not
    // arrive here. A plain QLabel ignores them and lets them rise to the row.
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && tiklandi)
            tiklandi();
    }
};

} // namespace

MusteriListePage::MusteriListePage(int mod, QWidget *parent)
    : QWidget(parent)
    , m_state(new MusteriListePageState(mod, this))
{
    setObjectName(QStringLiteral("musteriListePage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("musteriler")));
    QVBoxLayout *kok = cerceve->kolon();
    KwAppBar *baslik = cerceve->baslikCubugu();
    // The permission is read once, while the page is built; without it the button does not exist
    // at all.
    if (m_state->musteriEkleyebilir()) {
        auto *ekle = KwListeCercevesi::ikonButonu(QStringLiteral("musteriEkleButonu"), kisiEkleIkonu, KwTema::renk(),
            Static::getLangData(QStringLiteral("musteri_ekle")));
        connect(ekle, &QToolButton::clicked, this, [this] { m_state->musteriEkle(this); });
        baslik->aksiyonEkle(ekle);
    }

    auto *sonEk = new QWidget;
    auto *sonEkSatir = new QHBoxLayout(sonEk);
    sonEkSatir->setContentsMargins(0, 0, 0, 0);
    auto *kamera = KwListeCercevesi::ikonButonu(QStringLiteral("barkodButonu"), kameraIkonu, Static::renkGetir(),
        Static::getLangData(QStringLiteral("barkod")));
    connect(kamera, &QToolButton::clicked, this, [this] { m_state->barkodOkut(); });
    auto *filtreTusu = KwListeCercevesi::ikonButonu(
        QStringLiteral("filtreButonu"), KwIkon::filtre, KwTema::renk(), Static::getLangData(QStringLiteral("filtre")));
    connect(filtreTusu, &QToolButton::clicked, cerceve, [cerceve] { cerceve->cekmeceyiAc(!cerceve->cekmeceAcik()); });
    sonEkSatir->addWidget(kamera);
    sonEkSatir->addWidget(filtreTusu);
    KwSearchBar::Ayarlar a;
    a.suffix = sonEk;
    // Typing only stores the text, and the query waits for the submit. The money button and the
    // reload after a mode 0 tap search with aranan, so they also use text that was typed but not
    // submitted.
    a.onChanged = [this](QString t) { m_state->aranan = t; };
    a.onSubmit = [this](QString t) {
        m_state->aranan = t;
        m_state->getMusteriler(t);
    };
    m_arama = cerceve->aramaEkle(a, QStringLiteral("aramaAlani"));

    auto *basSatir = new QHBoxLayout;
    m_siralamaAdi = new QLabel;
    m_siralamaAdi->setObjectName(QStringLiteral("siralamaAdi"));
    m_siralamaAdi->setStyleSheet(QStringLiteral("color: #424242;"));
    basSatir->addWidget(m_siralamaAdi, 1);
    m_bakiye = KwListeCercevesi::ikonButonu(
        QStringLiteral("bakiyeButonu"), paraIkonu, Qt::gray, Static::getLangData(QStringLiteral("bakiye")));
    connect(m_bakiye, &QToolButton::clicked, this, [this] { m_state->bakiyeDegistir(); });
    basSatir->addWidget(m_bakiye);
    auto *sirala = KwListeCercevesi::ikonButonu(QStringLiteral("siralamaButonu"), siralaIkonu, Static::renkGetir(),
        Static::getLangData(QStringLiteral("siralama")));
    connect(sirala, &QToolButton::clicked, this, [this] { m_state->siralamaSec(this); });
    basSatir->addWidget(sirala);
    kok->addLayout(basSatir);

    // The call sets m_satirlar through the pointer and returns the widget that shows it, so it has
    // to run before anything uses m_satirlar.
    QWidget *alan = KwListeCercevesi::kaydirmaliListe(&m_satirlar, true);
    alan->setObjectName(QStringLiteral("musteriListesi"));
    m_satirlar->setSpacing(0);
    cerceve->govdeEkle(alan);

    // Only mode 4 collects several customers. In the other modes m_secimButonu stays null, which
    // ciz() tests before it writes the count.
    if (mod == 4) {
        m_secimButonu = new QToolButton;
        m_secimButonu->setObjectName(QStringLiteral("secimiBitirButonu"));
        m_secimButonu->setIcon(KwIkon::ikon(KwIkon::onay, Qt::white));
        m_secimButonu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_secimButonu->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 20px; padding: 8px;")
                                         .arg(KwTema::renk().name()));
        connect(m_secimButonu, &QToolButton::clicked, this, [this] { m_state->secimiBitir(); });
        auto *alt = new QHBoxLayout;
        alt->addStretch();
        alt->addWidget(m_secimButonu);
        kok->addLayout(alt);
    }

    KwListeCercevesi::Cekmece c;
    c.tamamAdi = QStringLiteral("filtreUygulaButonu");
    // Edits in the drawer change only the filter map; this button runs the search that reads it.
    c.tamam = [this] { m_state->getMusteriler(); };
    cekmeceAlanlari(cerceve->cekmeceKur(c));
    m_cekmece = cerceve->cekmece();

    // Both connections must exist before the getMusteriler() call below. That call emits degisti
    // before it returns, and this first signal draws the list; connected later, the page would
    // stay empty until the next change. For the same reason the widgets that ciz() uses are
    // created above.
    connect(m_state, &MusteriListePageState::degisti, this, &MusteriListePage::ciz);
    connect(m_state, &MusteriListePageState::kapat, this, [this](const QVariant &s) { kwSayfaKapat(this, s); });
    m_state->getMusteriler();
}

void MusteriListePage::ciz()
{
    m_siralamaAdi->setText(m_state->siralamaAdi());
    m_bakiye->setIcon(KwIkon::ikon(paraIkonu, m_state->bakiyeAcik() ? Static::renkGetir() : QColor(Qt::gray)));
    if (m_secimButonu)
        m_secimButonu->setText(QString::number(m_state->secimler().size()));
    // Rows are built anew on each draw, so whatever a row has to remember, such as the mode 4
    // selection, must live in m_state and not in its widgets.
    KwListeCercevesi::temizle(m_satirlar);
    for (const QVariantMap &s : m_state->satirlar()) {
        m_satirlar->addWidget(satirYap(s));
        auto *f = new QFrame;
        f->setFrameShape(QFrame::HLine);
        f->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
        m_satirlar->addWidget(f);
    }
    // Takes the spare height below the last row, so a short list stays at the top.
    m_satirlar->addStretch();
}

// Builds the widget of one customer. In mode 4 it is the bare content with a check box; in the
// other modes the content is wrapped in a swipe view with actions. The handlers capture the row by
// value, so they do not depend on the state's list, which the next search replaces.
QWidget *MusteriListePage::satirYap(const QVariantMap &satir)
{
    const int mod = m_state->mod();
    const bool secili = mod == 4 && m_state->cokluSecimListesindeVarmi(satir.value(QStringLiteral("LOGICALREF")));
    auto *icerik = new SatirIcerigi;
    icerik->setObjectName(QStringLiteral("musteriSatiri"));
    icerik->setAutoFillBackground(true);
    if (secili)
        icerik->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    auto *satirDuzeni = new QHBoxLayout(icerik);
    const qint64 ref = satir.value(QStringLiteral("LOGICALREF")).toLongLong();
    if (mod == 4) {
        auto *kutu = new QCheckBox;
        kutu->setObjectName(QStringLiteral("secimKutusu"));
        kutu->setChecked(secili);
        // clicked is emitted for the user's click and not for setChecked() above. secili is the
        // selection at the time of drawing: true removes the customer, false adds it. The change
        // emits degisti, and the new row captures the new value.
        connect(kutu, &QCheckBox::clicked, this,
            [this, satir, secili] { m_state->cokluSecimListesiAyarla(secili, satir); });
        satirDuzeni->addWidget(kutu);
    } else if (const auto &getir = KwDialogs::resimGetirici()) {
        // Reached only when a function that makes image widgets is registered; otherwise the row
        // has no picture.
        auto *resim = new QPushButton;
        resim->setObjectName(QStringLiteral("cariResmi"));
        resim->setFlat(true);
        resim->setFixedSize(48, 48);
        auto *ic = new QVBoxLayout(resim);
        ic->setContentsMargins(0, 0, 0, 0);
        QWidget *w = getir(ref, 2, QString(), 150);
        // Another widget type gives a null cast and is left as it is. The 48 matches the fixed
        // size of the button.
        if (auto *ag = qobject_cast<KwAgResmi *>(w))
            ag->yuvarlak(48);
        // Lets a click on the image reach the button around it, which has the handler.
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        ic->addWidget(w);
        connect(resim, &QPushButton::clicked, this, [this, ref] {
            // The lambda is a coroutine without captures on purpose: its parameters are copied
            // into the coroutine frame, while captures would live in the temporary lambda object,
            // which is gone after the first suspension. The QPointer turns null if the page is
            // destroyed during the wait.
            [](QPointer<MusteriListePage> s, qint64 r) -> QCoro::Task<void> {
                BllResim resimler;
                const QStringList adlar = co_await resimler.stokCariResimleriGetir(r, 2);
                if (!s)
                    co_return;
                KwDialogs d;
                co_await d.showImageDetails(s, adlar, r, 2);
            }(this, ref);
        });
        satirDuzeni->addWidget(resim);
    }
    auto *yazilar = new QVBoxLayout;
    auto *ad = KwListeParcalari::etiket(metin(satir.value(QStringLiteral("DEFINITION_"))));
    ad->setObjectName(QStringLiteral("cariAdi"));
    ad->setStyleSheet(QStringLiteral("font-weight: 600;"));
    yazilar->addWidget(ad);
    auto *kod = KwListeParcalari::etiket(metin(satir.value(QStringLiteral("CODE"))));
    kod->setObjectName(QStringLiteral("cariKodu"));
    yazilar->addWidget(kod);
    const QString ikinci = metin(satir.value(QStringLiteral("DEFINITION2")));
    if (!ikinci.isEmpty())
        yazilar->addWidget(new QLabel(ikinci));
    auto *yer = new QHBoxLayout;
    // Null, missing and empty text all count as no location and give the red icon; any other text
    // gives the green one, without a check of its content.
    const bool konumVar = !metin(satir.value(QStringLiteral("CLCARD_LOCATION"))).isEmpty();
    auto *konum = new QLabel;
    konum->setObjectName(konumVar ? QStringLiteral("konumVar") : QStringLiteral("konumYok"));
    konum->setPixmap(KwIkon::pixmap(
        konumVar ? konumVarIkonu : konumYokIkonu, konumVar ? QColor(0x4C, 0xAF, 0x50) : QColor(Qt::red), 16));
    yer->addWidget(konum);
    const QString ilce = metin(satir.value(QStringLiteral("TOWN")));
    const QString sehir = metin(satir.value(QStringLiteral("CITY")));
    // The separator appears only between two filled values: TOWN "Bornova" with CITY "Izmir" gives
    // "Bornova | Izmir", while a city alone gives just "Izmir".
    auto *yerYazisi
        = new QLabel(ilce + (!ilce.isEmpty() && !sehir.isEmpty() ? QStringLiteral(" | ") : QString()) + sehir);
    yerYazisi->setObjectName(QStringLiteral("cariYeri"));
    yer->addWidget(yerYazisi, 1);
    yazilar->addLayout(yer);
    satirDuzeni->addLayout(yazilar, 1);

    const QVariant gorur = Yetki()
                               .kayitliBelge()
                               .value(QStringLiteral("YETKI_ROOT"))
                               .toMap()
                               .value(QStringLiteral("CARI_YETKI"))
                               .toMap()
                               .value(QStringLiteral("CARI_BAKIYELERINI_GOREBILSIN"));
    if (gorur.toDouble() == 1) {
        auto *tutarlar = new QVBoxLayout;
        // Debit minus credit, the same difference the state sorts by: DEBIT 1500 and CREDIT 400
        // show 1100, the reverse shows -1100.
        auto *b = new QLabel(paraMetni(
            satir.value(QStringLiteral("DEBIT")).toDouble() - satir.value(QStringLiteral("CREDIT")).toDouble()));
        b->setObjectName(QStringLiteral("cariBakiyesi"));
        b->setStyleSheet(QStringLiteral("font-weight: bold;"));
        b->setAlignment(Qt::AlignRight);
        tutarlar->addWidget(b);
        // Without the setting the default true applies, so the PAYTOTAL amount is shown. It is
        // nested in the permission test above, so the setting alone cannot reveal it.
        if (Static::ayarlarJsonSistem()
                .value(QStringLiteral("MUSTERI_EKRANINDA_VADE_GECEN_BAKIYE_GOSTER"), true)
                .toBool()) {
            auto *v = new QLabel(paraMetni(satir.value(QStringLiteral("PAYTOTAL")).toDouble()));
            v->setObjectName(QStringLiteral("vadesiGecenBakiye"));
            v->setStyleSheet(QStringLiteral("color: red; font-size: 11px;"));
            v->setAlignment(Qt::AlignRight);
            tutarlar->addWidget(v);
        }
        satirDuzeni->addLayout(tutarlar);
    }

    QPointer<MusteriListePage> ben(this);
    // satirTiklandi() takes the row by value. It can suspend, and a redraw in the meantime may
    // replace this row widget together with the lambda and its copy of satir.
    icerik->tiklandi = [ben, satir] {
        if (ben)
            ben->m_state->satirTiklandi(ben, satir);
    };
    // In mode 4 a tap only changes the selection, so the row gets no swipe actions.
    if (mod == 4)
        return icerik;
    KwSlidableListView::Ayarlar s;
    // Each customer has a swipe view of its own with a single row. That is why onAction can ignore
    // the map it receives and use the captured satir.
    s.rows = { satir };
    s.child = icerik;
    s.startActions = eylemler(m_state->back().startActionListAyarla());
    s.endActions = eylemler(m_state->back().endActionListAyarla());
    s.onAction = [ben, satir](QVariantMap, QString id) {
        if (ben)
            ben->m_state->eylem(ben, satir, id);
    };
    auto *kaydirmali = new KwSlidableListView(s);
    kaydirmali->setObjectName(QStringLiteral("musteriSatiriKaydirmali"));
    return kaydirmali;
}

// Creates the filter fields. Each one writes the user's edit into m_state->filtre under its own
// key, and none of them starts a search. The balance and code fields also listen to degisti,
// because the state can change their values itself, through the money button or a picked code.
void MusteriListePage::cekmeceAlanlari(QVBoxLayout *kok)
{
    // Makes a combo box named ad from the static list liste. The user sees NAME, while the entry's
    // ID is what goes into the filter under anahtar.
    const auto secimKutusu = [this](const QString &ad, const QString &liste, const QString &anahtar) {
        auto *k = new QComboBox;
        k->setObjectName(ad);
        for (const QVariant &v : Static::staticListe().value(liste)) {
            const QVariantMap e = v.toMap();
            k->addItem(metin(e.value(QStringLiteral("NAME"))), e.value(QStringLiteral("ID")));
        }
        // findData() returns -1 when no entry has the stored ID, and the box then shows no
        // selection.
        k->setCurrentIndex(k->findData(m_state->filtre.value(anahtar)));
        // activated is emitted only for a choice by the user, so setting the index above does not
        // write to the filter.
        connect(k, &QComboBox::activated, this,
            [this, k, anahtar](int i) { m_state->filtre.insert(anahtar, k->itemData(i)); });
        return k;
    };
    kok->addWidget(
        secimKutusu(QStringLiteral("statuSecimi"), QStringLiteral("MUSTERI_STATU_TURLERI"), QStringLiteral("STATU")));
    auto *bakiyeSatiri = new QHBoxLayout;
    // only a balance above 0 filters; junk keeps the last good amount
    KwSayiAlani::Ayarlar ba;
    ba.ipucu = Static::getLangData(QStringLiteral("bakiye"));
    // A filter value that cannot be read as a number is shown as 0.
    ba.deger = Ortak::sayiGirdisi(m_state->filtre.value(QStringLiteral("BAKIYE"))).value_or(0);
    ba.degisti = [this](double d) { m_state->filtre.insert(QStringLiteral("BAKIYE"), d); };
    auto *bakiye = new KwSayiAlani(ba);
    bakiye->setObjectName(QStringLiteral("bakiyeAlani"));
    // the money button puts its own amount into the filter
    connect(m_state, &MusteriListePageState::degisti, bakiye, [this, bakiye] {
        bakiye->setDeger(Ortak::sayiGirdisi(m_state->filtre.value(QStringLiteral("BAKIYE"))).value_or(0));
    });
    bakiyeSatiri->addWidget(bakiye, 1);
    bakiyeSatiri->addWidget(
        secimKutusu(QStringLiteral("operatorSecimi"), QStringLiteral("ESITLIK_TURLERI"), QStringLiteral("OPERATOR")));
    kok->addLayout(bakiyeSatiri);

    const QString ozelKod = Static::getLangData(QStringLiteral("ozel_kod"));
    const std::pair<QString, QString> kodlar[]
        = { { QStringLiteral("OZEL_KOD"), ozelKod }, { QStringLiteral("OZEL_KOD2"), ozelKod + QStringLiteral(" 2") },
              { QStringLiteral("OZEL_KOD3"), ozelKod + QStringLiteral(" 3") },
              { QStringLiteral("OZEL_KOD4"), ozelKod + QStringLiteral(" 4") },
              { QStringLiteral("OZEL_KOD5"), ozelKod + QStringLiteral(" 5") },
              { QStringLiteral("YETKI_KOD"), Static::getLangData(QStringLiteral("yetki_kodu")) } };
    // The key serves four purposes: filter key, object name of the field, stem of the button's
    // name and argument of kodSec(). For OZEL_KOD3 the field is called OZEL_KOD3 and its button
    // OZEL_KOD3_sec. Renaming a key also means changing aramaFiltresi() and kodSecimArgumanlari().
    for (const auto &[anahtar, ipucu] : kodlar) {
        auto *satir = new QHBoxLayout;
        auto *alan = new QLineEdit(metin(m_state->filtre.value(anahtar)));
        alan->setObjectName(anahtar);
        alan->setPlaceholderText(ipucu);
        // textEdited reports typing only. The setText() in the next connection therefore does not
        // write back into the filter.
        connect(alan, &QLineEdit::textEdited, this,
            [this, anahtar](const QString &t) { m_state->filtre.insert(anahtar, t); });
        connect(m_state, &MusteriListePageState::degisti, alan,
            [this, alan, anahtar] { alan->setText(metin(m_state->filtre.value(anahtar))); });
        satir->addWidget(alan, 1);
        auto *daha = KwListeCercevesi::ikonButonu(anahtar + QStringLiteral("_sec"), dahaIkonu, Static::renkGetir(), ipucu);
        // The picked code comes back by way of the filter: kodSec() stores it and emits degisti,
        // which fills the field.
        connect(daha, &QToolButton::clicked, this, [this, anahtar] { m_state->kodSec(this, anahtar); });
        satir->addWidget(daha);
        kok->addLayout(satir);
    }
    // The first text is the filter key, the second the language key of the hint. These two fields
    // start empty and are changed only by typing, so they need no connection to degisti.
    const std::pair<QString, QString> yerler[]
        = { { QStringLiteral("SEHIR"), QStringLiteral("sehir") }, { QStringLiteral("ILCE"), QStringLiteral("ilce") } };
    for (const auto &[anahtar, dil] : yerler) {
        auto *alan = new QLineEdit;
        alan->setObjectName(anahtar);
        alan->setPlaceholderText(Static::getLangData(dil));
        connect(alan, &QLineEdit::textEdited, this,
            [this, anahtar](const QString &t) { m_state->filtre.insert(anahtar, t); });
        kok->addWidget(alan);
    }
}
