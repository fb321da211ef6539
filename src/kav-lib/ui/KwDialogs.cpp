/*
 * Builds the program's dialogs and lets callers await their answers without blocking the event
 * loop. Each question that returns an answer first asks betik for a scripted one; without it a
 * dialog is built, opened and awaited until finished. Its buttons leave the answer on the dialog
 * through sonucla, and sonucu reads it back after the wait. The loading overlays, the action menu
 * and the progress dialog are kept in members instead, so that a separate call can close them.
 */
#include "KwDialogs.h"

#include "KwIndirmeIlerlemesi.h"

#include "KwDialogCevaplayici.h"
#include "KwDil.h"
#include "KwDiyalog.h"
#include "KwEtiket.h"
#include "KwIkon.h"
#include "KwInputFieldV2.h"
#include "KwNavigator.h"
#include "KwPadRow.h"
#include "KwResimGosterici.h"
#include "KwSnackBar.h"
#include "KwSpinner.h"
#include "KwTema.h"
#include "KwTiklanabilir.h"
#include "KwYuklemeOrtusu.h"
#include "Static.h"

#include "KwSinyal.h"
#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// The one place the installed answerer is kept, handed out by reference so that setter and readers
// share it. It is not owned: whoever installs one must keep it alive until another, or null, takes
// its place.
KwDialogCevaplayici *&cevaplayiciRef()
{
    static KwDialogCevaplayici *c = nullptr;
    return c;
}

// An empty result means the dialog is to be shown. An optional that holds an invalid QVariant is
// still an answer, and reads as false where a bool is wanted.
std::optional<QVariant> betik(const QString &tur, const QString &baslik)
{
    if (!cevaplayiciRef())
        return std::nullopt;
    return cevaplayiciRef()->cevap(tur, baslik);
}

// Starts as an empty function, which resimGetir takes as the sign to use the placeholder.
KwDialogs::ResimGetirici &kurulanGetirici()
{
    static KwDialogs::ResimGetirici g;
    return g;
}

// Without the image repository a picture stands as its name.
QWidget *resimYerTutucu(qint64 ref, int tur, const QString &ad, int genislik)
{
    auto *l = new QLabel(QStringLiteral("%1/%2/%3").arg(tur).arg(ref).arg(ad));
    l->setAlignment(Qt::AlignCenter);
    l->setFixedWidth(genislik);
    return l;
}

// The caller sets a property on the result and adds it to a layout, so an installed getter has to
// return a real widget.
QWidget *resimGetir(qint64 ref, int tur, const QString &ad, int genislik)
{
    return kurulanGetirici() ? kurulanGetirici()(ref, tur, ad, genislik) : resimYerTutucu(ref, tur, ad, genislik);
}

QRect pencereAlani(QWidget *baglam)
{
    // opened over a dialog, a page still takes its room from the program's window
    QWidget *w = KwDiyalog::pencere(baglam);
    // Climbs from dialog to parent window until one is not a dialog or has no parent. A page
    // opened from a dialog that stands on the main window is thus measured by the main window.
    while (w && qobject_cast<QDialog *>(w) && w->parentWidget())
        w = w->parentWidget()->window();
    if (w)
        return w->geometry();
    // Without a window the free area of the primary screen serves, and without a screen a fixed
    // size, so callers can divide the result without checking it.
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->availableGeometry();
    return QRect(0, 0, 1200, 900);
}

QPushButton *dugme(const QString &metin, const QString &ad)
{
    auto *b = new QPushButton(metin);
    b->setObjectName(ad);
    b->setProperty("kwTur", QStringLiteral("metin"));
    // Push buttons in a QDialog are auto-default, and Enter could press one nobody chose. The
    // dialogs that want an Enter button name it with setDefault.
    b->setAutoDefault(false);
    return b;
}

QScrollArea *kaydirilabilir(QWidget *icerik)
{
    auto *alan = new QScrollArea;
    alan->setWidgetResizable(true);
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidget(icerik);
    return alan;
}

QFrame *ayrac()
{
    auto *c = new QFrame;
    c->setFrameShape(QFrame::HLine);
    c->setFrameShadow(QFrame::Sunken);
    return c;
}

// Closes the dialog with a value that its awaiting task reads.
void sonucla(QDialog *d, const QVariant &v)
{
    // The value has to be stored before accept(), because accept() emits finished and the awaiting
    // task may read it at once.
    d->setProperty("kwSonuc", v);
    d->accept();
}

// Gives an invalid QVariant for a dialog that is gone or was rejected, so callers can tell closing
// from an answer. After Escape showRadioAlert makes -1 of it, and the yes/no questions make false.
QVariant sonucu(QDialog *d)
{
    return d && d->result() == QDialog::Accepted ? d->property("kwSonuc") : QVariant();
}

} // namespace

// Fills the progress list with one entry per module, none done yet. KOD is what modulGuncelle
// looks for and ADI is what the row shows; the name is looked up here, so it keeps the language in
// use at construction. The order of the table is the order of the rows.
KwDialogs::KwDialogs()
{
    static const std::pair<const char *, const char *> moduller[] = {
        { "urun", "stoklar" },
        { "cari", "cariler" },
        { "personel", "personeller" },
        { "birim", "birimler" },
        { "dovizCins", "doviz_cinsleri" },
        { "sistem_ayar", "ayarlar" },
        { "banka", "bankalar" },
        { "depo", "depolar" },
        { "yetki", "yetkiler" },
        { "resimler", "resimler" },
        { "firma", "firma" },
        { "satis_eleman", "satis_elemanlari" },
        { "sabitler", "sabitler" },
        { "yazici_tasarimlari", "yazici_tasarimlari" },
        { "dinamik_sayfalar", "DinamikSayfalarPage" },
        { "sevk_adresleri", "sevk_adresleri" },
        { "bildirim", "bildirim_sablonlari" },
        { "kategori", "kategoriler" },
        { "sozlesme", "sozlesmeler" },
    };
    for (const auto &[kod, anahtar] : moduller)
        ilerlemeListesi.append(QVariantMap { { QStringLiteral("TAMAMLANDI"), 0 },
            { QStringLiteral("ADI"), KwDil::metin(QString::fromLatin1(anahtar)) },
            { QStringLiteral("KOD"), QString::fromLatin1(kod) } });
}

QWidget *KwDialogs::dContext()
{
    // Taken once there is a root; read again only if that window has gone.
    static QPointer<QWidget> baglam;
    // The pointer is guarded, so it turns null when its widget is destroyed and the next call
    // looks again. The result is null as long as there is no navigator.
    if (!baglam && navigatorKey())
        baglam = navigatorKey()->baglam();
    return baglam;
}

void KwDialogs::setCevaplayici(KwDialogCevaplayici *c)
{
    cevaplayiciRef() = c;
}

KwDialogCevaplayici *KwDialogs::cevaplayici()
{
    return cevaplayiciRef();
}

// Takes over customDesing: the dialog's layout adopts it, and a scripted answer, which builds no
// dialog, deletes it. The strings are taken by value because they must live in the coroutine
// across the wait.
QCoro::Task<bool> KwDialogs::showAlert(QWidget *context, QString title, QString message, bool confirm,
    QWidget *customDesing, std::optional<QMargins> padding)
{
    if (const auto c = betik(QStringLiteral("showAlert"), title)) {
        delete customDesing;
        co_return c->toBool();
    }
    co_return co_await alertAc(context, title, message, confirm, customDesing, padding);
}

QCoro::Task<bool> KwDialogs::silmeSor(QWidget *context, QString title, QString message)
{
    // Scripted answers see it as any other question.
    if (const auto c = betik(QStringLiteral("showAlert"), title))
        co_return c->toBool();
    // The last argument makes No the default button, so pressing Enter without reading deletes
    // nothing.
    co_return co_await alertAc(context, title, message, true, nullptr, std::nullopt, true);
}

// The text typed so far is returned whichever way the dialog ends, so an empty string is what a
// caller gets when nothing was entered. A maxLength of 0 or less leaves the field's own setting
// alone.
QCoro::Task<QString> KwDialogs::metinSor(QWidget *context, QString title, QString message, int maxLength)
{
    if (const auto c = betik(QStringLiteral("metinSor"), title))
        co_return c->toString();
    // the dialog takes its field with it when it closes, so the text is kept as it is typed
    auto metin = std::make_shared<QString>();
    KwInputFieldV2::Ayarlar a;
    if (maxLength > 0)
        a.maxLength = maxLength;
    a.onChanged = [metin](const QString &t) { *metin = t; };
    auto *alan = new KwInputFieldV2(a);
    alan->setObjectName(QStringLiteral("kwMetinSorAlani"));
    co_await alertAc(context, title, message, false, alan, std::nullopt);
    co_return *metin;
}

// Works as metinSor does, with a password field and its own script name, so that a test can answer
// the two differently.
QCoro::Task<QString> KwDialogs::sifreSor(QWidget *context, QString title, QString message)
{
    if (const auto c = betik(QStringLiteral("sifreSor"), title))
        co_return c->toString();
    auto metin = std::make_shared<QString>();
    KwInputFieldV2::Ayarlar a;
    a.password = true;
    a.onChanged = [metin](const QString &t) { *metin = t; };
    auto *alan = new KwInputFieldV2(a);
    alan->setObjectName(QStringLiteral("kwSifreSorAlani"));
    co_await alertAc(context, title, message, false, alan, std::nullopt);
    co_return *metin;
}

// The one builder behind showAlert, silmeSor, metinSor and sifreSor. With confirm it offers Yes
// and No, otherwise a single OK that answers true. A null context falls back to dContext().
QCoro::Task<bool> KwDialogs::alertAc(QWidget *context, QString title, QString message, bool confirm,
    QWidget *customDesing, std::optional<QMargins> padding, bool hayirVarsayilan)
{
    // a question before a delete also closes on Escape, as No
    QPointer<KwDiyalog> d = new KwDiyalog(context ? context : dContext(), hayirVarsayilan);
    d->setObjectName(QStringLiteral("kwAlert"));
    d->cerceveli();
    d->setWindowTitle(title);
    auto *kok = new QVBoxLayout(d);
    if (!title.isEmpty()) {
        auto *b = new QLabel(title);
        b->setObjectName(QStringLiteral("kwDiyalogBaslik"));
        // titles and messages often carry the service's own text: never read as markup
        b->setTextFormat(Qt::PlainText);
        b->setWordWrap(true);
        QFont f = b->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.3);
        b->setFont(f);
        kok->addWidget(b);
    }
    auto *icerik = new QWidget;
    auto *kolon = new QVBoxLayout(icerik);
    if (padding)
        kolon->setContentsMargins(*padding);
    auto *mesaj = new QLabel(message);
    mesaj->setObjectName(QStringLiteral("kwDiyalogMesaj"));
    mesaj->setTextFormat(Qt::PlainText);
    mesaj->setWordWrap(true);
    kolon->addWidget(mesaj);
    if (customDesing)
        kolon->addWidget(customDesing);
    // The stretch takes the spare height, so a short message stays at the top, while the scroll
    // area around it keeps a long one from growing the dialog without limit.
    kolon->addStretch();
    kok->addWidget(kaydirilabilir(icerik));
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    if (confirm) {
        auto *evet = dugme(KwDil::metin(QStringLiteral("evet")), QStringLiteral("evetButonu"));
        auto *hayir = dugme(KwDil::metin(QStringLiteral("hayir")), QStringLiteral("hayirButonu"));
        QObject::connect(evet, &QPushButton::clicked, d, [d] { sonucla(d, true); });
        QObject::connect(hayir, &QPushButton::clicked, d, [d] { sonucla(d, false); });
        satir->addWidget(evet);
        satir->addWidget(hayir);
        // The default button also gets the focus, so Enter and Space agree on the same answer.
        QPushButton *varsayilan = hayirVarsayilan ? hayir : evet;
        varsayilan->setDefault(true);
        varsayilan->setFocus();
    } else {
        auto *tamam = dugme(KwDil::metin(QStringLiteral("tamam")), QStringLiteral("tamamButonu"));
        QObject::connect(tamam, &QPushButton::clicked, d, [d] { sonucla(d, true); });
        satir->addWidget(tamam);
        tamam->setDefault(true);
        tamam->setFocus();
    }
    kok->addLayout(satir);
    // open() returns at once, so the answer is known only after the wait below.
    d->open();
    const auto kapanis = co_await KwSinyal::bekle(d.data(), &QDialog::finished);
    // taken down with the page it stands on: no answer, and nothing left to read
    if (!kapanis)
        co_return false;
    co_return sonucu(d).toBool();
}

// Builds the dialog without opening it, so that islemMenu can keep a pointer to it before it
// shows. Header and body may be null; given ones become children of the dialog. Unlike alertAc it
// passes a null context on as it is.
KwDiyalog *KwDialogs::alertWYap(QWidget *context, QWidget *header, QWidget *body)
{
    auto *d = new KwDiyalog(context, true);
    d->setObjectName(QStringLiteral("kwAlertW"));
    d->cerceveli();
    auto *kok = new QVBoxLayout(d);
    if (header)
        kok->addWidget(header);
    auto *icerik = new QWidget;
    auto *kolon = new QVBoxLayout(icerik);
    if (body)
        kolon->addWidget(body);
    kolon->addStretch();
    kok->addWidget(kaydirilabilir(icerik));
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    auto *tamam = dugme(KwDil::metin(QStringLiteral("tamam")), QStringLiteral("tamamButonu"));
    QObject::connect(tamam, &QPushButton::clicked, d, [d] { sonucla(d, true); });
    satir->addWidget(tamam);
    kok->addLayout(satir);
    return d;
}

QCoro::Task<bool> KwDialogs::showAlertW(QWidget *context, QWidget *header, QWidget *body)
{
    if (const auto c = betik(QStringLiteral("showAlertW"), QString())) {
        // No dialog adopts the two widgets on this path, so they are deleted here; deleting a null
        // one does nothing.
        delete header;
        delete body;
        co_return c->toBool();
    }
    QPointer<KwDiyalog> d = alertWYap(context, header, body);
    d->open();
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
    co_return sonucu(d).toBool();
}

// Needs no context from the caller and goes through showAlert, so a script answers it under that
// name.
QCoro::Task<bool> KwDialogs::islemdeHataOlustu()
{
    QWidget *kok = navigatorKey() ? navigatorKey()->baglam() : nullptr;
    co_return co_await showAlert(kok, Static::getLangData(QStringLiteral("Uyarı")),
        Static::getLangData(QStringLiteral("İşlem sırasında bir hata oluştu!")), false);
}

QCoro::Task<void> KwDialogs::islemBasarili()
{
    co_await snackBar(Static::getLangData(QStringLiteral("Bilgi")),
        Static::getLangData(QStringLiteral("İşlem başarıyla gerçekleştirildi!")), 2000);
}

// The task ends when the bar reports that it has closed, so a caller that awaits it is held for as
// long as the bar shows. Scripted answers are not asked here.
QCoro::Task<void> KwDialogs::snackBar(QString title, QString message, int durationMs, QColor color)
{
    QWidget *pencere = KwDiyalog::pencere(dContext());
    QPointer<KwSnackBar> bar = new KwSnackBar(pencere, title, message, durationMs, color);
    bar->goster();
    co_await KwSinyal::bekle(bar.data(), &KwSnackBar::kapandi);
}

// Overlays are stacked: every call adds one, and two calls need two closeLoading calls to clear
// them.
void KwDialogs::showLoading(QWidget *context, QString content)
{
    auto *d = new KwYuklemeOrtusu(context ? context : dContext(), content);
    m_yuklemeler.append(d);
    d->ac();
}

void KwDialogs::closeLoading(QWidget *)
{
    // Closes the newest overlay still there. Null entries are dropped without counting as a close:
    // with a live A below an entry that reads null, one call removes both and closes A. An empty
    // list does nothing.
    while (!m_yuklemeler.isEmpty()) {
        QPointer<QDialog> d = m_yuklemeler.takeLast();
        if (d) {
            d->done(QDialog::Accepted);
            return;
        }
    }
}

// Leaves the same margin on opposite sides, relative to the window's own corner. A 1200 by 900
// window gives 400, 150 with size 400 by 600; with big it gives 240, 113 with size 720 by 675, the
// upper margin of 112.5 being rounded up.
QRect KwDialogs::modalSayfaAlani(QSize pencere, bool big)
{
    const double w = pencere.width(), h = pencere.height();
    const double yan = big ? w / 5 : w / 3;
    const double ust = big ? h / 8 : h / 6;
    return QRect(qRound(yan), qRound(ust), qRound(w - 2 * yan), qRound(h - 2 * ust));
}

QCoro::Task<QVariant> KwDialogs::showPageInModal(QWidget *context, QWidget *page, bool barierDismissible, bool big)
{
    // The script knows the page by its object name. The page belongs to this call, so it is
    // deleted when no dialog is going to hold it.
    if (const auto c = betik(QStringLiteral("showPageInModal"), page ? page->objectName() : QString())) {
        delete page;
        co_return *c;
    }
    const QRect pencere = pencereAlani(context);
    QPointer<KwDiyalog> d = new KwDiyalog(context, barierDismissible);
    d->setObjectName(QStringLiteral("kwModalSayfa"));
    d->cerceveli();
    d->varsayilanDugmesiz();
    auto *kolon = new QVBoxLayout(d);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(page);
    const QRect alan = modalSayfaAlani(pencere.size(), big);
    // The area starts from 0, 0 and has to be moved to where the window stands: with the window at
    // 100, 50, a page at 400, 150 opens at 500, 200.
    d->setGeometry(alan.translated(pencere.topLeft()));
    d->open();
    const auto kapanis = co_await KwSinyal::bekle(d.data(), &QDialog::finished);
    if (!kapanis)
        co_return QVariant();
    co_return sonucu(d);
}

// The content comes from a function rather than a widget, since it is built again on every
// refresh. The confirm button answers true; closing the sheet in another way gives an invalid
// QVariant.
QCoro::Task<QVariant> KwDialogs::showBottomModal(QWidget *context, SheetIcerigi content, QIcon leading, QString title)
{
    // the default title is a language key; a caller's own text reads as itself
    title = Static::getLangData(title);
    if (const auto c = betik(QStringLiteral("showBottomModal"), title))
        co_return *c;
    const QRect pencere = pencereAlani(context);
    QPointer<KwDiyalog> d = new KwDiyalog(context, true);
    d->setObjectName(QStringLiteral("kwAltSayfa"));
    auto *kolon = new QVBoxLayout(d);
    auto *tutamac = new QLabel;
    tutamac->setFixedHeight(30);
    tutamac->setAlignment(Qt::AlignCenter);
    tutamac->setPixmap(KwIkon::pixmap(KwIkon::tutamac, KwTema::gri(), 24));
    kolon->addWidget(tutamac);
    auto *baslikSatiri = new QHBoxLayout;
    auto *ikon = new QLabel;
    ikon->setPixmap((leading.isNull() ? KwIkon::ikon(KwIkon::filtre, KwTema::renk()) : leading).pixmap(24, 24));
    baslikSatiri->addWidget(ikon);
    auto *baslik = new QLabel(title);
    baslik->setObjectName(QStringLiteral("kwAltSayfaBaslik"));
    baslik->setProperty("kwRol", QStringLiteral("temaYariKalin"));
    baslik->setAlignment(Qt::AlignCenter);
    baslikSatiri->addWidget(baslik, 1);
    auto *onay = new QToolButton;
    onay->setObjectName(QStringLiteral("onayButonu"));
    onay->setIcon(KwIkon::ikon(KwIkon::onay, KwTema::renk()));
    QObject::connect(onay, &QToolButton::clicked, d, [d] { sonucla(d, true); });
    baslikSatiri->addWidget(onay);
    kolon->addLayout(baslikSatiri);
    auto *yer = new QVBoxLayout;
    kolon->addLayout(yer, 1);
    // The content redraws itself by building anew through its refresh operation.
    auto yenile = std::make_shared<std::function<void()>>();
    // The lambda below takes its own copy of this pointer and, being mutable, remembers the
    // current content in it from one run to the next. This outer one stays null.
    QPointer<QWidget> mevcut;
    *yenile = [yer, d, content, yenile, mevcut]() mutable {
        if (!d)
            return;
        // Deleted later and not at once, because the refresh may be called from a signal of a
        // widget inside the very content being replaced.
        if (mevcut)
            mevcut->deleteLater();
        mevcut = content ? content([yenile] { (*yenile)(); }) : nullptr;
        if (mevcut)
            yer->addWidget(mevcut);
    };
    (*yenile)();
    // The sheet takes the full width and the lower half of the window: 450 of 900 pixels.
    const int yukseklik = pencere.height() / 2;
    d->setGeometry(pencere.left(), pencere.bottom() - yukseklik, pencere.width(), yukseklik);
    d->open();
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
    *yenile = nullptr; // breaks the self-reference
    co_return sonucu(d);
}

// Every item is a map whose field entry is the text and whose key entry is the number returned.
// Closing without OK gives -1.
QCoro::Task<int> KwDialogs::showRadioAlert(
    QWidget *context, QString title, QVariantList items, QVariant data, QString field, QString key)
{
    if (const auto c = betik(QStringLiteral("showRadioAlert"), title))
        co_return c->toInt();
    QPointer<KwDiyalog> d = new KwDiyalog(context, true);
    d->setObjectName(QStringLiteral("kwRadioAlert"));
    d->cerceveli();
    // Missing data counts as 0. With keys 1 and 2 no row is then marked, and OK without a choice
    // returns 0.
    auto secili = std::make_shared<int>(data.isNull() || !data.isValid() ? 0 : data.toInt());
    auto *kok = new QVBoxLayout(d);
    auto *baslik = new QLabel(title);
    baslik->setObjectName(QStringLiteral("kwDiyalogBaslik"));
    kok->addWidget(baslik);
    auto *icerik = new QWidget;
    auto *kolon = new QVBoxLayout(icerik);
    QList<QPair<QRadioButton *, int>> satirlar;
    for (const QVariant &v : items) {
        const QVariantMap m = v.toMap();
        auto *r = new QRadioButton(m.value(field).toString());
        // An exclusive radio button refuses to be unchecked by setChecked(false), which isaretle
        // relies on. Exclusion is therefore kept by comparing values with the selected one, and
        // rows that share a key are marked together.
        r->setAutoExclusive(false);
        satirlar.append({ r, m.value(key).toInt() });
        kolon->addWidget(r);
    }
    kolon->addStretch();
    auto isaretle = [satirlar, secili] {
        for (const auto &[r, deger] : satirlar)
            r->setChecked(deger == *secili);
    };
    for (const auto &[r, deger] : satirlar) {
        const int dv = deger;
        // Clicking the marked row would switch it off, as the buttons are not exclusive; marking
        // again afterwards puts it back.
        QObject::connect(r, &QRadioButton::clicked, d, [secili, dv, isaretle] {
            *secili = dv;
            isaretle();
        });
    }
    isaretle();
    kok->addWidget(kaydirilabilir(icerik));
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    auto *tamam = dugme(KwDil::metin(QStringLiteral("tamam")), QStringLiteral("tamamButonu"));
    QObject::connect(tamam, &QPushButton::clicked, d, [d, secili] { sonucla(d, *secili); });
    satir->addWidget(tamam);
    kok->addLayout(satir);
    d->open();
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
    const QVariant s = sonucu(d);
    co_return s.isValid() ? s.toInt() : -1;
}

// An empty culture counts as Turkish. Other codes go to QLocale as they are, and one it does not
// know gives the C locale.
QLocale KwDialogs::dilinYereli()
{
    const QString dil = Static::yukluCulture();
    if (dil.isEmpty() || dil == QLatin1String("tr"))
        return QLocale(QLocale::Turkish, QLocale::Turkey);
    return QLocale(dil);
}

QCoro::Task<std::optional<QDate>> KwDialogs::dateTimePicker(QWidget *context)
{
    // Starts on today and limits the choice to 1 January 2015 up to 1 January 2101; a caller that
    // needs other limits uses tarihSec.
    co_return co_await tarihSec(context, QDate::currentDate(), QDate(2015, 1, 1), QDate(2101, 1, 1),
        KwDil::metin(QStringLiteral("tarih_seciniz")));
}

QCoro::Task<std::optional<QDate>> KwDialogs::tarihSec(
    QWidget *context, QDate baslangic, QDate ilk, QDate son, QString yardim, QLocale yerel)
{
    if (const auto c = betik(QStringLiteral("dateTimePicker"), yardim)) {
        // A scripted answer that holds no valid date stands for a cancelled choice.
        if (c->isValid() && c->toDate().isValid())
            co_return c->toDate();
        co_return std::nullopt;
    }
    QPointer<KwDiyalog> d = new KwDiyalog(context, true);
    d->setObjectName(QStringLiteral("kwTarihSecici"));
    d->cerceveli();
    auto *kok = new QVBoxLayout(d);
    auto *yardimEtiketi = new QLabel(yardim);
    yardimEtiketi->setObjectName(QStringLiteral("kwDiyalogBaslik"));
    kok->addWidget(yardimEtiketi);
    auto *takvim = new QCalendarWidget;
    takvim->setObjectName(QStringLiteral("takvim"));
    takvim->setLocale(yerel);
    takvim->setDateRange(ilk, son);
    // A start outside the range moves to the nearest end: with a range that begins on 1 January
    // 1970, a date in 1960 selects that first day.
    takvim->setSelectedDate(baslangic);
    kok->addWidget(takvim);
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    auto *iptal = dugme(KwDil::metin(QStringLiteral("iptal")), QStringLiteral("iptalButonu"));
    auto *sec = dugme(KwDil::metin(QStringLiteral("sec")), QStringLiteral("secButonu"));
    QObject::connect(iptal, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(sec, &QPushButton::clicked, d, [d, takvim] { sonucla(d, takvim->selectedDate()); });
    // A double click on a day, or Enter in the calendar, chooses it without the button.
    QObject::connect(takvim, &QCalendarWidget::activated, d, [d](QDate t) { sonucla(d, t); });
    satir->addWidget(iptal);
    satir->addWidget(sec);
    kok->addLayout(satir);
    takvim->setFocus();
    d->open();
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
    const QVariant s = sonucu(d);
    if (s.isValid())
        co_return s.toDate();
    co_return std::nullopt;
}

// Picture and gap together fill about one viewer width, so the strip shows one picture at a time:
// 1000 pixels give 700 and 300.
int KwDialogs::resimGenisligi(int pencereGenisligi)
{
    return pencereGenisligi * 7 / 10;
}

int KwDialogs::resimAraligi(int pencereGenisligi)
{
    return pencereGenisligi * 3 / 10;
}

// Goes through text, so numbers and padded strings both work: " 42 " gives 42. Empty, missing or
// non-numeric input gives -1, while 0 is kept as a reference of its own.
qint64 KwDialogs::resimKaynakRef(const QVariant &sourceRef)
{
    bool tamam = false;
    const qint64 ref = sourceRef.toString().trimmed().toLongLong(&tamam);
    return tamam ? ref : -1;
}

// Replaces the former getter for later pictures; an empty function brings the placeholder back.
void KwDialogs::setResimGetirici(ResimGetirici getirici)
{
    kurulanGetirici() = std::move(getirici);
}

const KwDialogs::ResimGetirici &KwDialogs::resimGetirici()
{
    return kurulanGetirici();
}

namespace {
// A click anywhere on the viewer closes it.
class TiklayincaKapat : public QObject
{
public:
    // The dialog is the parent, so the filter goes when the dialog does.
    explicit TiklayincaKapat(QDialog *d)
        : QObject(d)
        , m_d(d)
    {
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && m_d) {
            m_d->reject();
            return true;
        }
        return false;
    }

private:
    QPointer<QDialog> m_d;
};

// One filter per dialog, found again through the property on later calls; installing it twice on a
// widget still runs it once. It reaches the children present at the time of the call, so it has to
// come after the viewer is filled.
void kapatmaIzle(QDialog *d, QWidget *w)
{
    auto *f = d->property("kwTiklaKapat").value<QObject *>();
    if (!f) {
        f = new TiklayincaKapat(d);
        d->setProperty("kwTiklaKapat", QVariant::fromValue(f));
    }
    w->installEventFilter(f);
    for (auto *c : w->findChildren<QWidget *>())
        c->installEventFilter(f);
}
} // namespace

KwDiyalog *KwDialogs::resimCercevesi(QWidget *context)
{
    return new KwResimGosterici(context, pencereAlani(context));
}

QCoro::Task<void> KwDialogs::showImageDetails(QWidget *context, QStringList names, QVariant sourceRef, int imageKind)
{
    QPointer<KwDiyalog> d = resimCercevesi(context);
    // Picture widths and gaps are worked out from this width, so the frame must have its size
    // before the strip is built.
    const int genislik = d->width();
    const qint64 ref = resimKaynakRef(sourceRef);
    auto *kok = new QVBoxLayout(d);
    auto *ust = new QHBoxLayout;
    ust->addStretch();
    auto *iptal = new QToolButton;
    iptal->setObjectName(QStringLiteral("iptalButonu"));
    iptal->setIcon(KwIkon::ikon(KwIkon::iptal, Qt::black, 32));
    QObject::connect(iptal, &QToolButton::clicked, d, &QDialog::reject);
    ust->addWidget(iptal);
    kok->addLayout(ust);
    auto *serit = new QWidget;
    auto *satir = new QHBoxLayout(serit);
    for (const QString &ad : names) {
        QWidget *resim = resimGetir(ref, imageKind, ad, resimGenisligi(genislik));
        resim->setProperty("kwResimAdi", ad);
        satir->addWidget(resim);
        satir->addSpacing(resimAraligi(genislik));
    }
    auto *alan = kaydirilabilir(serit);
    alan->setObjectName(QStringLiteral("kwResimSeridi"));
    // Without this the scroll area would paint its own background over the viewer's. The rule has
    // no selector, so it reaches the widgets inside as well.
    alan->setStyleSheet(QStringLiteral("background: transparent;"));
    kok->addWidget(alan, 1);
    kapatmaIzle(d, alan->viewport());
    kapatmaIzle(d, d);
    d->open();
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
}

// Shows a picture the caller already holds, centred and unscaled, so neither a reference nor the
// getter is needed.
QCoro::Task<void> KwDialogs::showImageDetail(QWidget *context, QPixmap image)
{
    QPointer<KwDiyalog> d = resimCercevesi(context);
    auto *kok = new QVBoxLayout(d);
    auto *ust = new QHBoxLayout;
    ust->addStretch();
    auto *iptal = new QToolButton;
    iptal->setObjectName(QStringLiteral("iptalButonu"));
    iptal->setIcon(KwIkon::ikon(KwIkon::iptal, Qt::black, 32));
    QObject::connect(iptal, &QToolButton::clicked, d, &QDialog::reject);
    ust->addWidget(iptal);
    kok->addLayout(ust);
    auto *resim = new QLabel;
    resim->setObjectName(QStringLiteral("kwResim"));
    resim->setAlignment(Qt::AlignCenter);
    resim->setContentsMargins(48, 48, 48, 48);
    resim->setPixmap(image);
    kok->addWidget(resim, 1);
    kapatmaIzle(d, d);
    d->open();
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
}

// A tap on the heading reports bilgi and the edit button reports duzenle. Neither closes the menu:
// the callback does that through islemMenuKapat when it wants to, and the task ends once the menu
// has closed.
QCoro::Task<void> KwDialogs::islemMenu(
    QString title, QWidget *detail, bool showInspect, std::function<void(enmIslemMenu)> onAction, bool duzenle)
{
    QWidget *kok = navigatorKey() ? navigatorKey()->baglam() : nullptr;
    auto *baslik = new KwTiklanabilir;
    baslik->setObjectName(QStringLiteral("islemMenuBaslik"));
    auto *bs = new QHBoxLayout(baslik);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(KwIkon::bilgi, KwTema::renk()));
    bs->addWidget(ikon);
    auto *baslikMetni = new KwEtiket(title, 1);
    baslikMetni->setProperty("kwRol", QStringLiteral("temaKalin"));
    bs->addWidget(baslikMetni, 1);
    if (showInspect) {
        auto *incele = new QLabel(Static::getLangData(QStringLiteral("İncele")));
        incele->setObjectName(QStringLiteral("inceleEtiketi"));
        incele->setProperty("kwRol", QStringLiteral("temaKalin"));
        auto *ok = new QLabel;
        ok->setPixmap(KwIkon::pixmap(KwIkon::sagOk, KwTema::renk()));
        bs->addWidget(new KwPadRow({ incele, ok }));
    }
    QObject::connect(baslik, &KwTiklanabilir::tiklandi, baslik, [onAction] {
        if (onAction)
            onAction(enmIslemMenu::bilgi);
    });
    auto *govde = new QWidget;
    auto *kolon = new QVBoxLayout(govde);
    if (detail)
        kolon->addWidget(detail);
    kolon->addWidget(ayrac());
    if (duzenle) {
        auto *b = new QPushButton(
            KwIkon::ikon(KwIkon::duzenle, KwTema::mavi()), Static::getLangData(QStringLiteral("Düzenle")));
        b->setObjectName(QStringLiteral("kwDuzenle"));
        b->setFlat(true);
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, b, [onAction] {
            if (onAction)
                onAction(enmIslemMenu::duzenle);
        });
        kolon->addWidget(b, 0, Qt::AlignLeft);
        kolon->addWidget(ayrac());
    }
    QPointer<KwDiyalog> d = alertWYap(kok, baslik, govde);
    // Set before the menu opens, so that islemMenuKapat already works from the first action.
    m_islemMenu = d.data();
    d->open();
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
}

void KwDialogs::islemMenuKapat()
{
    if (m_islemMenu)
        m_islemMenu->done(QDialog::Accepted);
}

// Any value other than 0 shows the tick; 0 shows the turning spinner.
QWidget *KwDialogs::sifirlaElement(const QString &text, int done)
{
    auto *satir = new QWidget;
    auto *s = new QHBoxLayout(satir);
    if (done != 0) {
        auto *tik = new QLabel;
        tik->setObjectName(QStringLiteral("tamamlandi"));
        tik->setPixmap(KwIkon::pixmap(KwIkon::onay, KwTema::yesil(), 20));
        s->addWidget(tik);
    } else {
        auto *don = new KwSpinner(20, Qt::black, 2);
        don->setObjectName(QStringLiteral("bekliyor"));
        s->addWidget(don);
    }
    auto *baslik = new QLabel(text);
    baslik->setObjectName(QStringLiteral("modulAdi"));
    s->addWidget(baslik, 1);
    return satir;
}

// Shows the module list until sifirlaModalKapat closes it. The rows are drawn from ilerlemeListesi
// as it stands, so modules marked before appear done from the start.
QCoro::Task<void> KwDialogs::showSifirlaModal(QWidget *context)
{
    QPointer<KwDiyalog> d = new KwDiyalog(context, false);
    d->setObjectName(QStringLiteral("kwSifirla"));
    auto *kok = new QVBoxLayout(d);
    auto *kart = new QFrame;
    kart->setObjectName(QStringLiteral("kwSifirlaKart"));
    kart->setFixedSize(250, 400);
    auto *kartKolon = new QVBoxLayout(kart);
    auto *liste = new QWidget;
    liste->setObjectName(QStringLiteral("ilerlemeSatirlari"));
    auto *listeKolon = new QVBoxLayout(liste);
    kartKolon->addWidget(kaydirilabilir(liste));
    // the rows of the large downloads as they come
    kartKolon->addWidget(new KwIndirmeIlerlemesi);
    kok->addWidget(kart);
    QPointer<QWidget> listeP = liste;
    auto ciz = [this, listeP, listeKolon] {
        // ilerlemeYenile outlives the dialog, so a later update can arrive when the rows are gone.
        // The layout belongs to the list widget, and this check covers it too.
        if (!listeP)
            return;
        // The closing stretch is an item without a widget; deleting its null widget does nothing,
        // and the item itself still has to be deleted.
        while (QLayoutItem *i = listeKolon->takeAt(0)) {
            delete i->widget();
            delete i;
        }
        for (const QVariant &v : ilerlemeListesi) {
            const QVariantMap m = v.toMap();
            listeKolon->addWidget(sifirlaElement(
                m.value(QStringLiteral("ADI")).toString(), m.value(QStringLiteral("TAMAMLANDI")).toInt()));
        }
        listeKolon->addStretch();
    };
    ciz();
    // The change is made first and the rows are redrawn after it, so they show the new state.
    ilerlemeYenile = [ciz](const std::function<void()> &guncelleme) {
        if (guncelleme)
            guncelleme();
        ciz();
    };
    m_sifirla = d.data();
    d->open();
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
}

void KwDialogs::sifirlaModalKapat()
{
    if (m_sifirla)
        m_sifirla->done(QDialog::Accepted);
}

void KwDialogs::modulGuncelle(const QString &code)
{
    // Before the first showSifirlaModal there is no redraw function, and the mark is not recorded.
    if (!ilerlemeYenile)
        return;
    try {
        ilerlemeYenile([this, code] {
            for (QVariant &v : ilerlemeListesi) {
                // toMap() gives a copy, so the changed map has to be written back into the list.
                // For "cari" the second entry gets TAMAMLANDI 1 and its row a tick; an unknown
                // code changes no entry.
                QVariantMap m = v.toMap();
                if (m.value(QStringLiteral("KOD")).toString() == code) {
                    m.insert(QStringLiteral("TAMAMLANDI"), 1);
                    v = m;
                    return;
                }
            }
        });
    } catch (...) {
        // The pull goes on whatever happens to the progress dialog.
    }
}

// Returns the chosen path and writes nothing itself; an empty string means no choice was made.
QCoro::Task<QString> KwDialogs::kayitYoluSec(QWidget *context, QString baslik, QString filtre)
{
    if (const auto c = betik(QStringLiteral("kayitYolu"), baslik))
        co_return c->toString();
    QPointer<QFileDialog> d = new QFileDialog(KwDiyalog::pencere(context), baslik, QString(), filtre);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->open();
    // No value comes when the dialog was destroyed while open; 0 equals QDialog::Rejected, so that
    // counts as cancelled.
    const int sonuc = (co_await KwSinyal::bekle(d.data(), &QDialog::finished)).value_or(0);
    // The dialog deletes itself on closing, so the pointer is tested before the file list is read.
    if (sonuc != QDialog::Accepted || !d || d->selectedFiles().isEmpty())
        co_return QString();
    co_return d->selectedFiles().constFirst();
}

// The counterpart of kayitYoluSec for reading, with the same empty string for no choice.
QCoro::Task<QString> KwDialogs::dosyaSec(QWidget *context, QString baslik, QString filtre)
{
    if (const auto c = betik(QStringLiteral("dosyaSec"), baslik))
        co_return c->toString();
    QPointer<QFileDialog> d = new QFileDialog(KwDiyalog::pencere(context), baslik, QString(), filtre);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    // Limits the choice to a single file that exists, so the first entry is the whole answer.
    d->setFileMode(QFileDialog::ExistingFile);
    d->open();
    const int sonuc = (co_await KwSinyal::bekle(d.data(), &QDialog::finished)).value_or(0);
    if (sonuc != QDialog::Accepted || !d || d->selectedFiles().isEmpty())
        co_return QString();
    co_return d->selectedFiles().constFirst();
}
