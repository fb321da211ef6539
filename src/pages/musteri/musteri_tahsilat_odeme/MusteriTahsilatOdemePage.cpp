/*
 * Lays out the entry form and keeps it in step with MusteriTahsilatOdemeBack, which holds the
 * values and the rules. Edits go from a field's callback to the back; its degisti signal then runs
 * yenidenCiz, which writes the back's state into the fixed fields and rebuilds the currency menu,
 * the kind cards, the selection boxes and the lower section. The m_yaziliyor flag separates these
 * writes from the user's typing, so that a redraw is not reported as an edit. When the back emits
 * kapat, the page closes with the result it carries.
 */
#include "MusteriTahsilatOdemePage.h"

#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwKaydetEylemi.h"
#include "KwInputField.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSelectBox.h"
#include "KwSmallCard.h"
#include "KwTema.h"
#include "Ortak.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char16_t onayIkonu = 0xe5ca; // check
constexpr char16_t araIkonu = 0xe8b6; // search
constexpr char16_t listeIkonu = 0xe896; // list
constexpr char16_t silIkonu = 0xe872; // delete

// The kinds' icons the kit's table does not hold.
const QHash<QString, char16_t> &ekGlifler()
{
    // Keys are written without a style suffix, since turIkonu strips it before looking here.
    static const QHash<QString, char16_t> t { { QStringLiteral("description"), 0xe873 },
        { QStringLiteral("credit_card"), 0xe870 } };
    return t;
}

QString metin(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// Empties a layout, going into nested layouts, so that a section can be built again in place.
void katmaniBosalt(QLayout *l)
{
    while (QLayoutItem *o = l->takeAt(0)) {
        if (QWidget *w = o->widget()) {
            // Deletion waits for the event loop, so the old widget is hidden first; otherwise it
            // could still show beside its replacement. It must be deferred because a redraw can
            // begin in the click handler of the very widget being removed, such as a kind card.
            w->hide();
            w->deleteLater();
        } else if (QLayout *alt = o->layout())
            katmaniBosalt(alt);
        // Deletes the item only. For a nested layout the item is the layout itself, which has been
        // emptied by the recursive call above.
        delete o;
    }
}

KwMetinAlani *alan(const QString &ad, const QString &etiket, int sinir, std::function<void(QString)> degisince,
    std::optional<KwKlavye> klavye = std::nullopt, QWidget *sonOge = nullptr)
{
    KwInputField::Ayarlar a;
    a.labeltext = etiket;
    a.maxLength = sinir;
    a.keyboardType = klavye;
    a.onChange = std::move(degisince);
    // The settings are turned into a Yapi first so that the trailing widget can be added before
    // the field is built.
    KwMetinAlani::Yapi y = KwInputField::yapi(a);
    y.sonOge = sonOge;
    auto *w = new KwMetinAlani(y);
    w->setObjectName(ad);
    return w;
}

// An amount: junk, a negative or an emptied field is refused and the last amount stays.
KwSayiAlani *tutarGirisi(const QString &ad, const QString &etiket, std::function<void(double)> degisince,
    QWidget *sonOge = nullptr)
{
    KwSayiAlani::Ayarlar a;
    a.etiket = etiket;
    a.degisti = std::move(degisince);
    a.sonOge = sonOge;
    auto *w = new KwSayiAlani(a);
    w->setObjectName(ad);
    return w;
}

QToolButton *ikonDugmesi(const QString &ad, char16_t glif, const QString &ipucu)
{
    auto *b = new QToolButton;
    b->setObjectName(ad);
    b->setIcon(KwIkon::ikon(glif, KwTema::renk(), 24));
    b->setToolTip(ipucu);
    b->setAutoRaise(true);
    return b;
}
} // namespace

// The back is a child of the page and is destroyed with it, so the lambdas below can use m_back
// for as long as the page's widgets exist.
MusteriTahsilatOdemePage::MusteriTahsilatOdemePage(TahsilatOdemeArgumanlari arg, QWidget *parent)
    : QWidget(parent)
    , m_back(new MusteriTahsilatOdemeBack(std::move(arg), this))
{
    setObjectName(QStringLiteral("musteriTahsilatOdemePage"));
    m_back->baglam = this;
    // The arguments were moved into the back, so from here on they are read from there and no
    // longer from arg.
    const TahsilatOdemeArgumanlari &a = m_back->arg();

    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *baslik = new KwAppBar(this,
        a.cpType == 1 ? Static::getLangData(QStringLiteral("tahsilat")) : Static::getLangData(QStringLiteral("odeme")),
        KwAppBar::Gorunum::Sade);
    auto *onay = new QToolButton;
    onay->setObjectName(QStringLiteral("kaydetAksiyonu"));
    onay->setIcon(KwIkon::ikon(onayIkonu, KwTema::renk(), 24));
    onay->setAutoRaise(true);
    m_back->kayitEylemi()->bagla(onay);
    // The kind is asked for at the moment of the click, because it can change after the button is
    // made. The save button at the bottom of the form does the same.
    connect(onay, &QToolButton::clicked, this, [this] { m_back->kayit(m_back->islemTuru()); });
    baslik->aksiyonEkle(onay);
    kolon->addWidget(baslik);

    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto *icerik = new QWidget;
    auto *form = new QVBoxLayout(icerik);
    form->setContentsMargins(12, 8, 12, 12);
    kaydirma->setWidget(icerik);
    kolon->addWidget(kaydirma, 1);

    auto *cariSatiri = new QHBoxLayout;
    auto *ad = KwListeParcalari::etiket(metin(a.cari.value(QStringLiteral("DEFINITION_"))));
    ad->setObjectName(QStringLiteral("cariAdi"));
    ad->setWordWrap(true);
    cariSatiri->addWidget(ad, 1);
    m_bakiye = new QLabel(m_back->bakiyeMetni());
    m_bakiye->setObjectName(QStringLiteral("cariBakiyesi"));
    m_bakiye->setStyleSheet(QStringLiteral("font-weight: bold;"));
    cariSatiri->addWidget(m_bakiye);
    form->addLayout(cariSatiri);

    m_turSeridi = new QWidget;
    m_turSeridi->setObjectName(QStringLiteral("turSeridi"));
    m_turSeridi->setFixedHeight(100);
    // The layout is installed on the strip and gets no member of its own. turleriCiz fetches it
    // through layout() and casts it to QHBoxLayout, so the two must agree on the type.
    new QHBoxLayout(m_turSeridi);
    form->addWidget(m_turSeridi);

    m_dovizMenu = new QToolButton;
    m_dovizMenu->setObjectName(QStringLiteral("dovizMenusu"));
    m_dovizMenu->setPopupMode(QToolButton::InstantPopup);
    m_dovizMenu->setMenu(new QMenu(m_dovizMenu));
    // A row made for the opener's cheque or bill list cannot change its currency here.
    m_dovizMenu->setEnabled(!a.bordroKaydi);
    m_tutar = tutarGirisi(QStringLiteral("tutarAlani"), Static::getLangData(QStringLiteral("tutar")),
        [this](double d) {
            // Only typing reaches the back. A value written by yenidenCiz arrives while the flag
            // is set and is dropped; without the check it would be taken for a new amount entered
            // by the user. The other editable fields follow the same pattern.
            if (!m_yaziliyor)
                m_back->tutarDegisti(d);
        },
        m_dovizMenu);
    form->addWidget(m_tutar);

    m_ypb = tutarGirisi(QStringLiteral("ypbTutarAlani"), Static::getLangData(QStringLiteral("YPB Tutar")),
        [this](double d) {
            if (!m_yaziliyor)
                m_back->ypbTutarDegisti(d);
        });
    form->addWidget(m_ypb);
    {
        // a rate above 0; the field shows the one in force
        KwSayiAlani::Ayarlar k;
        k.etiket = Static::getLangData(QStringLiteral("doviz_kuru"));
        k.deger = m_back->kur();
        k.sifirOlmaz = true;
        k.degisti = [this](double d) {
            if (!m_yaziliyor)
                m_back->kurDegisti(d);
        };
        // Enter on the rate converts with it at once
        k.onSubmit = [this](double) { m_back->kurGonderildi(); };
        m_kur = new KwSayiAlani(k);
        m_kur->setObjectName(QStringLiteral("kurAlani"));
    }
    form->addWidget(m_kur);

    auto *fisNoGetir
        = ikonDugmesi(QStringLiteral("fisNoGetirButonu"), araIkonu, Static::getLangData(QStringLiteral("İşlem No")));
    m_fisNo = alan(
        QStringLiteral("fisNoAlani"), Static::getLangData(QStringLiteral("İşlem No")), 16,
        [this](const QString &t) {
            if (!m_yaziliyor)
                m_back->fisNoDegisti(t);
        },
        std::nullopt, fisNoGetir);
    connect(fisNoGetir, &QToolButton::clicked, this, [this] { m_back->fisNumarasiGetir(m_back->islemTuru()); });
    form->addWidget(m_fisNo);

    // The receipt number lives in the extra-information map under DOCODE, the same key the card
    // details form edits. yenidenCiz copies it from the map into this field, so a number entered
    // there shows up here after a redraw.
    m_makbuz = alan(QStringLiteral("makbuzNoAlani"), Static::getLangData(QStringLiteral("Makbuz No")), 32, [this](const QString &t) {
        if (!m_yaziliyor)
            m_back->ekBilgiDegisti(QStringLiteral("DOCODE"), t);
    });
    form->addWidget(m_makbuz);
    m_aciklama = alan(QStringLiteral("aciklamaAlani"), Static::getLangData(QStringLiteral("aciklama")),
        KwInputField::sinirsiz, [this](const QString &t) {
            if (!m_yaziliyor)
                m_back->aciklamaDegisti(t);
        });
    form->addWidget(m_aciklama);

    auto *ozelKodSec
        = ikonDugmesi(QStringLiteral("ozelKodButonu"), listeIkonu, Static::getLangData(QStringLiteral("ozel_kod")));
    m_ozelKod = alan(
        QStringLiteral("ozelKodAlani"), Static::getLangData(QStringLiteral("ozel_kod")), 11,
        [this](const QString &t) {
            if (!m_yaziliyor)
                m_back->ekBilgiDegisti(QStringLiteral("SPECODE"), t);
        },
        std::nullopt, ozelKodSec);
    // The flag says which code is being picked: false for ozel_kod, true for yetki_kodu below.
    connect(ozelKodSec, &QToolButton::clicked, this, [this] { m_back->kodSec(false); });
    form->addWidget(m_ozelKod);
    auto *yetkiKoduSec
        = ikonDugmesi(QStringLiteral("yetkiKoduButonu"), listeIkonu, Static::getLangData(QStringLiteral("yetki_kodu")));
    m_yetkiKodu = alan(
        QStringLiteral("yetkiKoduAlani"), Static::getLangData(QStringLiteral("yetki_kodu")), 11,
        [this](const QString &t) {
            if (!m_yaziliyor)
                m_back->ekBilgiDegisti(QStringLiteral("CYPHCODE"), t);
        },
        std::nullopt, yetkiKoduSec);
    connect(yetkiKoduSec, &QToolButton::clicked, this, [this] { m_back->kodSec(true); });
    form->addWidget(m_yetkiKodu);

    // These two layouts stay for the life of the page, while their contents are thrown away and
    // built again on each redraw. The stretch is therefore added to the form and not to them.
    m_secimler = new QVBoxLayout;
    form->addLayout(m_secimler);
    m_alt = new QVBoxLayout;
    form->addLayout(m_alt);
    form->addStretch(1);

    // Connected only after the widgets and layouts above exist, because yenidenCiz dereferences
    // them and their pointers have no initial value.
    connect(m_back, &MusteriTahsilatOdemeBack::degisti, this, &MusteriTahsilatOdemePage::yenidenCiz);
    connect(
        m_back, &MusteriTahsilatOdemeBack::kapat, this, [this](const QVariant &sonuc) { kwSayfaKapat(this, sonuc); });
    // The first draw shows the state the back already has. baslat comes last, so a degisti or
    // kapat it causes finds a finished form and live connections.
    yenidenCiz();
    m_tutar->satir()->setFocus();
    m_back->baslat();
}

// Tries the full name in the kit's table, then the bare name in ekGlifler. If the kit does not
// know credit_card_outlined, the suffix is cut and credit_card gives 0xe870. A name found in
// neither table gives 0.
char16_t MusteriTahsilatOdemePage::turIkonu(const QString &ad)
{
    if (const char16_t g = KwIkon::glifKodu(ad))
        return g;
    QString duz = ad;
    duz.remove(QRegularExpression(QStringLiteral("_(outlined|rounded|sharp)$")));
    return ekGlifler().value(duz, 0);
}

QCoro::Task<void> MusteriTahsilatOdemePage::tahsilatOdemeKaydet(int tur)
{
    co_await m_back->turSec(tur);
}

// Writes a text from the back into a field without reporting it as an edit. When the field already
// holds that text it is left alone, so a redraw in the middle of typing does not rewrite what the
// user is working on.
void MusteriTahsilatOdemePage::alanYaz(KwMetinAlani *a, const QString &t)
{
    if (a->metin() == t)
        return;
    // The flag covers just the call to setMetin, so change callbacks that run inside it are
    // ignored and later typing counts again.
    m_yaziliyor = true;
    a->setMetin(t);
    m_yaziliyor = false;
}

// The back supplies amounts as text while the field holds a number. Text that yields no number is
// written as 0.
void MusteriTahsilatOdemePage::tutarYaz(KwSayiAlani *a, const QString &t)
{
    sayiYaz(a, Ortak::sayiGirdisi(t).value_or(0));
}

// The numeric counterpart of alanYaz, with the same comparison and flag. The comparison is exact,
// so even a tiny difference rewrites the field.
void MusteriTahsilatOdemePage::sayiYaz(KwSayiAlani *a, double d)
{
    if (a->deger() == d)
        return;
    m_yaziliyor = true;
    a->setDeger(d);
    m_yaziliyor = false;
}

// Brings the whole form up to date from the back and is safe to repeat: unchanged fields are
// skipped, and the variable sections are emptied before being filled.
void MusteriTahsilatOdemePage::yenidenCiz()
{
    const MusteriTahsilatOdemeBack &b = *m_back;
    // The limit is set before the slip number is written further down, because a line edit cuts
    // text longer than its current maximum. With the old, shorter limit a longer number would lose
    // its end.
    m_fisNo->satir()->setMaxLength(b.fisNoSiniri());
    tutarYaz(m_tutar, b.tutarMetni());
    tutarYaz(m_ypb, b.ypbTutarMetni());
    sayiYaz(m_kur, b.kur());
    alanYaz(m_fisNo, b.fisNoMetni());
    alanYaz(m_aciklama, b.aciklamaMetni());
    alanYaz(m_makbuz, metin(b.ekBilgi()->value(QStringLiteral("DOCODE"))));
    alanYaz(m_ozelKod, metin(b.ekBilgi()->value(QStringLiteral("SPECODE"))));
    alanYaz(m_yetkiKodu, metin(b.ekBilgi()->value(QStringLiteral("CYPHCODE"))));
    m_tutar->satir()->setEnabled(b.tutarAktif());
    m_ypb->setVisible(b.ypbGorunur());
    m_kur->setVisible(b.kurGorunur());
    dovizMenusunuDoldur();
    turleriCiz();
    secimleriCiz();
    altBolumuCiz();
}

void MusteriTahsilatOdemePage::dovizMenusunuDoldur()
{
    QMenu *menu = m_dovizMenu->menu();
    // The entries belong to the menu, so clearing it deletes them together with their connections,
    // and repeated redraws do not pile them up.
    menu->clear();
    // Stays empty when no entry has the back's currency type, and the button then shows no text.
    QString secili;
    for (const QVariant &v : m_back->dovizOgeleri()) {
        const QVariantMap d = v.toMap();
        const qint64 tip = d.value(QStringLiteral("DovizTipi")).toLongLong();
        const QString yazi = m_back->dovizMenuMetni(d);
        QAction *oge = menu->addAction(yazi);
        oge->setData(tip);
        connect(oge, &QAction::triggered, this, [this, tip] { m_back->dovizSecildi(tip); });
        if (tip == m_back->dovizTuru())
            secili = yazi;
    }
    m_dovizMenu->setText(secili);
    m_dovizMenu->setStyleSheet(QStringLiteral("color: %1;").arg(KwTema::css(KwTema::renk())));
}

// Rebuilds the row of kind cards. The old cards are removed before the visibility check, so a
// hidden strip holds none.
void MusteriTahsilatOdemePage::turleriCiz()
{
    auto *satir = static_cast<QHBoxLayout *>(m_turSeridi->layout());
    katmaniBosalt(satir);
    m_turSeridi->setVisible(m_back->turlerGorunur());
    if (!m_back->turlerGorunur())
        return;
    for (const QVariant &v : m_back->turler()) {
        const QVariantMap t = v.toMap();
        // The sign of ID is dropped to get the kind, so an ID of -2 selects kind 2. The object
        // name further down keeps the sign and becomes turKarti-2.
        const int tur = int(qAbs(t.value(QStringLiteral("ID")).toLongLong()));
        // A missing or unreadable colour gives an invalid QColor, and the card then takes the
        // theme colour. The chosen kind is marked by a light background, while the others are
        // given an invalid colour as theirs.
        const QColor renk = t.value(QStringLiteral("RENK")).value<QColor>();
        auto *kart = new KwSmallCard(
            Static::getLangData(metin(t.value(QStringLiteral("KISALTMA")))),
            turIkonu(metin(t.value(QStringLiteral("ICON")))), renk.isValid() ? renk : KwTema::renk(),
            [this, tur](const QString &) { tahsilatOdemeKaydet(tur); }, std::nullopt,
            tur == m_back->islemTuru() ? KwTema::pembe().lighter(170) : QColor());
        kart->setObjectName(QStringLiteral("turKarti%1").arg(t.value(QStringLiteral("ID")).toLongLong()));
        satir->addWidget(kart);
    }
    satir->addStretch(1);
}

// The boxes are made anew on each redraw, so both their lists and their chosen values come from
// the back's present state. The kasa box appears only when kasaGorunur says so.
void MusteriTahsilatOdemePage::secimleriCiz()
{
    katmaniBosalt(m_secimler);
    auto *proje = new KwSelectBox(Static::getLangData(QStringLiteral("Proje Kodu")), m_back->projeKodlari(),
        m_back->projeId(), QStringLiteral("LOGICALREF"), QStringLiteral("NAME"),
        [this](const QVariant &v) { m_back->projeSecildi(v); });
    proje->setObjectName(QStringLiteral("projeKoduKutusu"));
    m_secimler->addWidget(proje);
    if (m_back->kasaGorunur()) {
        auto *kasa = new KwSelectBox(Static::getLangData(QStringLiteral("Kasa")), m_back->kasalar(), m_back->kasa(),
            QStringLiteral("LOGICALREF"), QStringLiteral("NAME"),
            [this](const QVariant &v) { m_back->kasaSecildi(v); });
        kasa->setObjectName(QStringLiteral("kasaKutusu"));
        m_secimler->addWidget(kasa);
    }
}

// Builds the part that depends on the kind: date, cheque or bill list, and the save button. When
// altBolumGorunur is false, none of it is made, and saving from the form is left to the check
// action in the app bar.
void MusteriTahsilatOdemePage::altBolumuCiz()
{
    katmaniBosalt(m_alt);
    if (!m_back->altBolumGorunur())
        return;
    if (m_back->tarihGorunur()) {
        KwDateTime::Ayarlar a;
        a.value = m_back->islemTarihi().date();
        a.title = new QLabel(Static::getLangData(QStringLiteral("İşlem Tarihi")));
        a.onChanged = [this](const QVariant &v) { m_back->islemTarihiDegisti(v); };
        auto *tarih = new KwDateTime(a);
        tarih->setObjectName(QStringLiteral("islemTarihiAlani"));
        m_alt->addWidget(tarih);
    }
    if (m_back->bordroGorunur()) {
        // Kind 2 is a cheque. Any other kind for which the list is shown gets the bill wording.
        const bool cek = m_back->islemTuru() == 2;
        auto *ekle = new QPushButton(Static::getLangData(cek ? QStringLiteral("Çek Bordrosuna Kayıt Eklemek İçin Dokunun.")
                                                             : QStringLiteral("Senet Bordrosuna Kayıt Eklemek İçin Dokunun.")));
        ekle->setObjectName(QStringLiteral("bordroEkleButonu"));
        ekle->setFlat(true);
        ekle->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(KwTema::css(KwTema::renk())));
        connect(ekle, &QPushButton::clicked, this, [this] { m_back->cekSenetKayitEkle(); });
        m_alt->addWidget(ekle);
        if (m_back->bordro().isEmpty()) {
            auto *bos = new QLabel(Static::getLangData(cek ? QStringLiteral("Bordoya ait çek kayıdı eklenmedi.")
                                                           : QStringLiteral("Bordoya ait senet kayıdı eklenmedi.")));
            bos->setObjectName(QStringLiteral("bordroBos"));
            bos->setAlignment(Qt::AlignCenter);
            m_alt->addWidget(bos);
        }
        for (const QVariantMap &s : m_back->bordro()) {
            auto *satir = new QWidget;
            satir->setObjectName(QStringLiteral("bordroSatiri"));
            auto *yatay = new QHBoxLayout(satir);
            yatay->setContentsMargins(0, 0, 0, 0);
            yatay->addWidget(new QLabel(Ortak::formatMoney(s.value(QStringLiteral("TOTAL"))) + QLatin1Char(' ')
                                 + m_back->dovizKisaltma()),
                1);
            auto *sil = ikonDugmesi(QStringLiteral("bordroSilButonu"), silIkonu, QString());
            // The delete button remembers the row's SPEC_FIELD3 and not its position, so removing
            // one row does not make the handlers of the others point at the wrong one. These
            // values must differ between rows for that to hold.
            const QString anahtar = metin(s.value(QStringLiteral("SPEC_FIELD3")));
            connect(sil, &QToolButton::clicked, this, [this, anahtar] { m_back->bordroSatiriSil(anahtar); });
            yatay->addWidget(sil);
            m_alt->addWidget(satir);
        }
    }
    auto *kaydet = new QPushButton(Static::getLangData(QStringLiteral("kaydet")));
    kaydet->setObjectName(QStringLiteral("kaydetButonu"));
    kaydet->setFixedHeight(60);
    // The button is new after each redraw, so it has to be bound to the shared save action again
    // each time.
    m_back->kayitEylemi()->bagla(kaydet);
    connect(kaydet, &QPushButton::clicked, this, [this] { m_back->kayit(m_back->islemTuru()); });
    m_alt->addWidget(kaydet);
}
