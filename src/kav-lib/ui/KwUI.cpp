/*
 * Builds three kinds of widget trees and hands each to the caller without a parent. A pending
 * result gets a box whose waiting label is swapped for the result by a coroutine that runs on
 * after the call has returned. The filter panel writes picked dates straight into the caller's map
 * and reports through callbacks. The page tree filters one flat list by parent id and calls itself
 * for the children of each row, so clicks only show or hide what is already built.
 */
#include "KwUI.h"

#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwTema.h"
#include "KwTiklanabilir.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {

// kutu is a QPointer because the box can be deleted while the result is awaited. Both arguments
// are taken by value, so they live in the coroutine's own frame until it ends.
QCoro::Task<void> sonucuBekle(QPointer<QWidget> kutu, QCoro::Task<QWidget *> sonuc)
{
    QWidget *oge = nullptr;
    QString hata;
    try {
        oge = co_await std::move(sonuc);
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    } catch (...) {
        hata = QStringLiteral("Bilinmeyen hata");
    }
    if (!kutu) {
        // The box is gone, so no layout will ever own the element; it is deleted here or it would
        // leak.
        delete oge;
        co_return;
    }
    auto *l = kutu->layout();
    while (QLayoutItem *i = l->takeAt(0)) {
        delete i->widget();
        delete i;
    }
    if (oge) {
        l->addWidget(oge);
    } else {
        // An element that arrives as null without an exception also ends here, with an empty text.
        auto *metin = new QLabel(hata);
        metin->setObjectName(QStringLiteral("hataMetni"));
        metin->setAlignment(Qt::AlignCenter);
        l->addWidget(metin);
    }
}

bool kokMu(const QVariant &parent)
{
    // Compared as text, so a number 0 and the text "0" both mean the top level.
    return !parent.isValid() || parent.isNull() || parent.toString().isEmpty()
        || parent.toString() == QLatin1String("0");
}

} // namespace

QWidget *KwUI::getFutureBuilderContent(QCoro::Task<QWidget *> result)
{
    auto *kutu = new QWidget;
    auto *l = new QVBoxLayout(kutu);
    auto *bekle = new QLabel(Static::getLangData(bekleyinMetni));
    bekle->setObjectName(QStringLiteral("bekleyinMetni"));
    bekle->setAlignment(Qt::AlignCenter);
    bekle->setContentsMargins(32, 32, 32, 32);
    l->addWidget(bekle);
    // Not awaited: the coroutine starts at once and goes on by itself. A result that is already
    // finished replaces the label before this call returns, which is why the layout and the label
    // are set up first.
    sonucuBekle(kutu, std::move(result));
    return kutu;
}

QWidget *KwUI::getFiltreEndDrawer(
    QVariantMap *filters, std::function<void()> onChange, std::function<void()> onApply, const QList<QWidget *> &extras)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("kwFiltrePaneli"));
    auto *dis = new QVBoxLayout(panel);
    dis->setContentsMargins(0, 0, 0, 0);
    auto *icerik = new QWidget;
    auto *kolon = new QVBoxLayout(icerik);
    auto *baslik = new QHBoxLayout;
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(KwIkon::filtre, KwTema::turuncu()));
    baslik->addWidget(ikon);
    auto *metin = new QLabel(Static::getLangData(QStringLiteral("Filtre")));
    QFont f = metin->font();
    f.setBold(true);
    metin->setFont(f);
    baslik->addWidget(metin, 1);
    auto *uygula = new QToolButton;
    uygula->setObjectName(QStringLiteral("uygulaButonu"));
    uygula->setIcon(KwIkon::ikon(KwIkon::onay, KwTema::mavi()));
    QObject::connect(uygula, &QToolButton::clicked, panel, [onApply] {
        if (onApply)
            onApply();
    });
    baslik->addWidget(uygula);
    kolon->addLayout(baslik);
    // This lambda captures by reference and runs only inside this function; the onChanged stored
    // below outlives it and therefore copies what it needs.
    auto tarihAlani = [&](const QString &anahtar, const QString &ad, const QColor &renk) {
        auto *t = new QLabel(ad);
        KwDateTime::Ayarlar a;
        a.value = filters ? filters->value(anahtar).toDate() : QDate();
        a.title = t;
        a.icon = KwIkon::ikon(KwIkon::takvim, renk);
        a.onChanged = [filters, anahtar, onChange](const QVariant &v) {
            if (!v.canConvert<QDate>() || v.typeId() != QMetaType::QDate)
                return; // the panel keeps dates only
            if (filters)
                filters->insert(anahtar, v.toDate());
            if (onChange)
                onChange();
        };
        auto *alan = new KwDateTime(a);
        alan->setObjectName(anahtar);
        kolon->addWidget(alan);
        auto *cizgi = new QFrame;
        cizgi->setFrameShape(QFrame::HLine);
        kolon->addWidget(cizgi);
    };
    tarihAlani(QStringLiteral("tarih1"), Static::getLangData(QStringLiteral("Başlangıç Tarihi")), KwTema::mavi());
    tarihAlani(QStringLiteral("tarih2"), Static::getLangData(QStringLiteral("Bitiş Tarihi")), KwTema::kirmizi());
    for (QWidget *w : extras)
        kolon->addWidget(w);
    kolon->addStretch();
    auto *alan = new QScrollArea;
    alan->setWidgetResizable(true);
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidget(icerik);
    dis->addWidget(alan);
    return panel;
}

QVariantList KwUI::ustSeviye(const QVariantList &pages)
{
    QVariantList l;
    for (const QVariant &v : pages)
        if (kokMu(v.toMap().value(QStringLiteral("PARENT_PAGE_ID"))))
            l.append(v);
    return l;
}

// A page of the top level is never returned, even for pageId 0, so a record with id 0 does not
// collect the top pages as its children. Ids match as text: 5 and "5" are equal.
QVariantList KwUI::cocuklar(const QVariantList &pages, const QVariant &pageId)
{
    QVariantList l;
    for (const QVariant &v : pages) {
        const QVariant p = v.toMap().value(QStringLiteral("PARENT_PAGE_ID"));
        if (!kokMu(p) && p.toString() == pageId.toString())
            l.append(v);
    }
    return l;
}

QWidget *KwUI::treeView(const QVariantList &pages, const QIcon &icon, Sondaki trailing, int indexPage,
    const QVariantList &original, bool parentPage)
{
    // The first call gets the whole list in pages and picks the top rows from it; deeper calls get
    // ready-made rows in pages and the whole list in original, where their own children are looked
    // up. A page whose parent is not in the list is never reached, so it is not shown.
    const QVariantList tum = parentPage ? original : pages;
    const QVariantList satirlar = parentPage ? pages : ustSeviye(pages);
    auto *kolon = new QWidget;
    auto *l = new QVBoxLayout(kolon);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // Repeated page ids in a broken list could chain forever; no real tree is this deep.
    if (indexPage > 64)
        return kolon;
    for (const QVariant &v : satirlar) {
        const QVariantMap sayfa = v.toMap();
        const QVariant id = sayfa.value(QStringLiteral("PAGE_ID"));
        const QVariantList alt = cocuklar(tum, id);
        auto *satir = new KwTiklanabilir;
        satir->setObjectName(QStringLiteral("sayfa_") + id.toString());
        satir->setProperty("seviye", indexPage);
        // Level 1 gets a left margin of 8 + 16 = 24 and level 2 gets 8 + 32 = 40, while the top
        // rows keep 8.
        const int girinti = parentPage ? 16 * indexPage : 0;
        auto *s = new QHBoxLayout(satir);
        s->setContentsMargins(8 + girinti, 8, parentPage ? 16 : 8, 8);
        s->setSpacing(8);
        auto *ikon = new QLabel;
        ikon->setPixmap(alt.isEmpty() ? KwIkon::pixmap(KwIkon::sayfa, KwTema::pembe()) : icon.pixmap(24, 24));
        s->addWidget(ikon);
        // the page's title in the chosen language where the service lists its class name
        auto *ad = new QLabel(Static::getLangData(sayfa.value(QStringLiteral("PAGE_NAME")).toString()));
        ad->setTextFormat(Qt::PlainText);
        ad->setObjectName(QStringLiteral("sayfaAdi"));
        ad->setWordWrap(true);
        s->addWidget(ad, 1);
        if (trailing)
            if (QWidget *son = trailing(id, QStringLiteral("PAGE_ID")))
                s->addWidget(son);
        l->addWidget(satir);
        QWidget *altAgac = treeView(alt, icon, trailing, indexPage + 1, tum, true);
        altAgac->setObjectName(QStringLiteral("alt_") + id.toString());
        altAgac->setVisible(false);
        l->addWidget(altAgac);
        // A row can be clicked only while it is on screen, so isVisible here tells the branch's
        // own state. A nested branch left open is open again when its parent is reopened.
        QObject::connect(
            satir, &KwTiklanabilir::tiklandi, altAgac, [altAgac] { altAgac->setVisible(!altAgac->isVisible()); });
    }
    return kolon;
}
