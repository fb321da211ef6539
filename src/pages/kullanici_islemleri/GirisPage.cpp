/*
 * Shows the login page: a language box and logo above two tabs, one with the login fields and one
 * with help buttons. The whole content is built by a single method, which runs again when the
 * language changes. The typed name and password live in the static strings of GirisBack, so they
 * survive such a rebuild and even a new page. The login itself runs in GirisBack, and this page
 * only opens the home page when that reports success.
 */
#include "GirisPage.h"

#include "AnasayfaPage.h"
#include "BllKullanici.h"
#include "KavDil.h"
#include "KavVarlik.h"
#include "KurulumAyarlari.h"
#include "KwFormSutunu.h"
#include "KwNavigator.h"
#include "OrtakNative.h"
#include "Static.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The support targets come with the installation; an empty one opens nothing.
void baglantiAc(const QString &anahtar)
{
    const QString hedef = KurulumAyarlari::deger(anahtar);
    if (!hedef.isEmpty())
        QDesktopServices::openUrl(QUrl(hedef));
}
} // namespace

GirisPage::GirisPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GirisPage"));
    // The layout has to exist before kur(), which fetches it through layout() and fills it.
    new QVBoxLayout(this);
    kur();
    // The remembered account is read after a delay, once the page is built. With this as the
    // context, the timer does nothing if the page is gone by then.
    QTimer::singleShot(hatirlamaGecikmesiMs, this, [this] { beniHatirlaIslemleri(); });
    if (BllKullanici::sifrelemeAcik())
        ortakNative().musterilerinSifresiniCoz();
}

void GirisPage::kur()
{
    QLayout *kok = layout();
    // Empties the page for a rebuild. The old widgets are deleted later, not at once, since the
    // language box that triggered the rebuild is among them and is still sending its signal.
    // takeAt() hands over the item, so it is deleted here.
    while (QLayoutItem *it = kok->takeAt(0)) {
        if (it->widget())
            it->widget()->deleteLater();
        delete it;
    }
    auto *ic = new QWidget;
    auto *l = new QVBoxLayout(ic);
    auto *ust = new QHBoxLayout;
    auto *baslik = new QLabel(dil("v806_telvora"));
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setAlignment(Qt::AlignCenter);
    auto *dilSecimi = new QComboBox;
    dilSecimi->setObjectName(QStringLiteral("dil"));
    // The box shows the culture the texts are in, whatever the store says.
    const QString culture
        = Static::yukluCulture().isEmpty() ? KavLocalStorage().getCulture() : Static::yukluCulture();
    // The matching culture is selected as it is added, when its index is count() - 1. If none
    // matches, the box stays on its first entry.
    for (const QVariant &v : Static::staticListe().value(QStringLiteral("CULTURE_LIST"))) {
        const QVariantMap m = v.toMap();
        dilSecimi->addItem(m.value(QStringLiteral("NAME")).toString(), m.value(QStringLiteral("ID")).toString());
        if (m.value(QStringLiteral("ID")).toString() == culture)
            dilSecimi->setCurrentIndex(dilSecimi->count() - 1);
    }
    // Room for the longest name, counted, not measured: measuring every name finds fonts
    // for the Arabic and Chinese ones before the page can show.
    qsizetype enUzun = 0;
    // With names of 7, 10 and 5 characters, enUzun ends at 10; an empty list leaves it at 0.
    for (int i = 0; i < dilSecimi->count(); ++i)
        enUzun = qMax(enUzun, dilSecimi->itemText(i).size());
    // This policy makes the box take its width from the length set below instead of from the texts
    // of its items.
    dilSecimi->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    dilSecimi->setMinimumContentsLength(int(enUzun));
    // activated fires only for a choice by the user. A signal that also answers setCurrentIndex()
    // would start the next rebuild from within this one.
    connect(dilSecimi, &QComboBox::activated, this,
        [this, dilSecimi](int i) { dilDegistir(dilSecimi->itemData(i).toString()); });
    ust->addWidget(baslik, 1);
    ust->addWidget(dilSecimi);
    l->addLayout(ust);

    auto *logo = new QLabel;
    logo->setObjectName(QStringLiteral("logo"));
    // A culture without a logo of its own shows the program's.
    QString logoYolu = KavVarlik::yol(QStringLiteral("assets/img/logo/") + culture + QStringLiteral("_telvora.png"));
    // The fallback depends on the file's existence alone.
    if (!QFileInfo::exists(logoYolu))
        logoYolu = KavVarlik::yol(QStringLiteral("assets/img/logo/v806.png"));
    // Read as what it is: asked to guess, the reader loads every image plugin of the
    // system first, at every start.
    QImageReader okuyucu(logoYolu, "png");
    // Without this the given format would be just a first hint. If the read fails, the image is
    // null and the logo label stays empty.
    okuyucu.setAutoDetectImageFormat(false);
    logo->setPixmap(QPixmap::fromImage(okuyucu.read()));
    l->addWidget(logo, 0, Qt::AlignHCenter);

    auto *sekmeler = new QTabWidget;
    auto *giris = new QWidget;
    auto *gl = new QVBoxLayout(giris);
    // Both fields start from the shared strings, so a rebuild shows what was typed before it.
    m_kullanici = new QLineEdit(GirisBack::kullaniciAdiKontroller());
    m_kullanici->setObjectName(QStringLiteral("kullaniciAdi"));
    m_kullanici->setPlaceholderText(dil("kullanici_adi"));
    m_sifre = new QLineEdit(GirisBack::sifreKontroller());
    m_sifre->setObjectName(QStringLiteral("sifre"));
    m_sifre->setPlaceholderText(dil("sifre"));
    m_sifre->setEchoMode(QLineEdit::Password);
    // textEdited reports only the user's typing, so setText() in alanlariGoster() does not write
    // back into the shared strings.
    connect(
        m_kullanici, &QLineEdit::textEdited, this, [](const QString &t) { GirisBack::kullaniciAdiKontroller() = t; });
    connect(m_sifre, &QLineEdit::textEdited, this, [](const QString &t) { GirisBack::sifreKontroller() = t; });
    auto *buton = new QPushButton(dil("giris"));
    buton->setObjectName(QStringLiteral("girisButonu"));
    connect(buton, &QPushButton::clicked, this, [this] { girisIslemi(); });
    buton->setDefault(true);
    // The default button reacts to Enter only within a dialog, and this page is a plain widget, so
    // Enter in either field is connected to the button by hand.
    connect(m_kullanici, &QLineEdit::returnPressed, buton, &QPushButton::click);
    connect(m_sifre, &QLineEdit::returnPressed, buton, &QPushButton::click);
    auto *hatirla = new QCheckBox(dil("giris_bilgi_kaydet"));
    hatirla->setObjectName(QStringLiteral("beniHatirla"));
    // The choice is kept in a member because the checkbox itself is replaced at each rebuild.
    hatirla->setChecked(m_beniHatirla);
    connect(hatirla, &QCheckBox::toggled, this, [this](bool b) { m_beniHatirla = b; });
    gl->addWidget(m_kullanici);
    gl->addWidget(m_sifre);
    gl->addWidget(buton);
    gl->addWidget(hatirla);
    gl->addStretch(1);
    sekmeler->addTab(giris, dil("giris"));

    auto *yardim = new QWidget;
    auto *yl = new QGridLayout(yardim);
    // Captures by reference, which holds because it is called only while kur() runs. The text key
    // doubles as the object name, so the name stays the same in every language.
    auto yardimButonu = [&](const char *ad, std::function<void()> f) {
        auto *b = new QPushButton(QStringLiteral("  ") + dil(ad));
        b->setObjectName(QString::fromLatin1(ad));
        b->setMinimumHeight(60);
        connect(b, &QPushButton::clicked, this, std::move(f));
        return b;
    };
    yl->addWidget(yardimButonu("verileri_temizle",
                      [this] {
                          // Static, so the object outlives both this click and the page.
                          static Sync sifirlama;
                          sifirlama.sifirla(this, true, false, false);
                      }),
        0, 0);
    yl->addWidget(yardimButonu("talep_olustur", [] { baglantiAc(QStringLiteral("DESTEK_EPOSTA_BAGLANTISI")); }), 0, 1);
    yl->addWidget(
        yardimButonu("egitim_videolari", [] { baglantiAc(QStringLiteral("EGITIM_VIDEOLARI_ADRESI")); }), 1, 0);
    yl->addWidget(yardimButonu("telefon_ara", [] { baglantiAc(QStringLiteral("DESTEK_TELEFON_BAGLANTISI")); }), 1, 1);
    yl->addWidget(yardimButonu("wpden_yaz", [] { baglantiAc(QStringLiteral("DESTEK_MESAJ_BAGLANTISI")); }), 2, 0);
    sekmeler->addTab(yardim, dil("yardim"));
    l->addWidget(sekmeler, 1);
    // The wrapper is the only item put into the page's layout, so the loop at the top removes the
    // whole content with it.
    kok->addWidget(new KwFormSutunu(ic));
}

// Writes to the fields of the latest build, as kur() replaces both pointers each time.
void GirisPage::alanlariGoster()
{
    m_kullanici->setText(GirisBack::kullaniciAdiKontroller());
    m_sifre->setText(GirisBack::sifreKontroller());
}

void GirisPage::beniHatirlaIslemleri()
{
    // A failure to read the remembered account must not block the login: the strings are shown as
    // they then stand, and the user can type.
    try {
        m_back.beniHatirlaIslemleri();
    } catch (const std::exception &) {
    }
    alanlariGoster();
}

void GirisPage::dilDegistir(const QString &culture)
{
    // The texts must be loaded before kur() runs, since it draws with them and takes the selected
    // entry and the logo from the loaded culture.
    Static::dilDosyasiYukle(culture);
    KavLocalStorage().setCulture(culture);
    kur();
}

QCoro::Task<void> GirisPage::girisIslemi()
{
    // The page can be closed while the login waits, for instance at the address choice, so ben is
    // checked before going on.
    QPointer<GirisPage> ben(this);
    // The name and password are passed as copies, so typing during the login does not change the
    // attempt under way.
    const GirisBack::Sonuc s = co_await m_back.girisIslemi(
        this, m_kullanici->text(), m_sifre->text(), m_beniHatirla, GirisBack::adresSecimDiyalogu(this));
    // Any other outcome stays on this page with the fields unchanged, ready for another try.
    if (!ben || s != GirisBack::Sonuc::Basarili)
        co_return;
    m_back.anasayfaYonlendirme();
    // The home page becomes the only page: back cannot return to the login.
    if (KwNavigator *nav = KwNavigator::of(this))
        nav->pushAndRemoveUntil(new AnasayfaPage, QStringLiteral("/anasayfa"), QString());
}
