/*
 * Shows a title over the texts of the chosen items, and on a tap opens a dialog with a check box
 * for each item. The dialog is awaited as a coroutine: ac starts showSelectBox, waits for the list
 * it returns and passes that to onChanged. Ticks edit the caller's selection list in place while
 * the dialog is open, so that list must stay alive until it finishes. The handlers and the
 * coroutine share one state object that says which list is being edited.
 */
#include "KwMultipleSelectBox.h"

#include "KwDil.h"
#include "KwDiyalog.h"
#include "KwEtiket.h"
#include "KwSinyal.h"
#include "KwYazi.h"
#include "Static.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

KwMultipleSelectBox::KwMultipleSelectBox(const QString &title, const QString &valueKey, const QString &textKey,
    QWidget *icon, const QVariantList &items, QVariantList *selectedValues, std::function<void(QVariantList)> onChanged,
    bool showSelectAllOption, QWidget *parent)
    : KwTiklanabilir(parent)
    , m_title(title)
    , m_valueKey(valueKey)
    , m_textKey(textKey)
    , m_items(items)
    , m_secili(selectedValues)
    , m_onChanged(std::move(onChanged))
    , m_hepsiSecenegi(showSelectAllOption)
{
    setObjectName(QStringLiteral("kwMultipleSelectBox"));
    setAttribute(Qt::WA_Hover);
    auto *satir = new QHBoxLayout(this);
    if (icon)
        satir->addWidget(icon);
    auto *kolon = new QVBoxLayout;
    kolon->addWidget(new KwEtiket(title, 1));
    // A null selection list counts as nothing chosen.
    m_alt = new KwEtiket(altBaslik(items, m_secili ? *m_secili : QVariantList(), valueKey, textKey), 1);
    m_alt->setObjectName(QStringLiteral("kwSelectBoxAltBaslik"));
    kolon->addWidget(m_alt);
    satir->addLayout(kolon, 1);
    connect(this, &KwTiklanabilir::tiklandi, this, [this] { ac(); });
}

QString KwMultipleSelectBox::altBaslik(
    const QVariantList &items, const QVariantList &selectedValues, const QString &valueKey, const QString &textKey)
{
    if (selectedValues.isEmpty())
        return KwDil::metin(QStringLiteral("parametre_secilmedi"));
    // The texts follow the order of the items, not that of the choice: with items 1 A, 2 B, 3 C
    // and the selection 3, 1 the result is "A, C". A chosen value that no item has is left out.
    QStringList metinler;
    for (const QVariant &v : items) {
        const QVariantMap m = v.toMap();
        if (selectedValues.contains(m.value(valueKey)))
            metinler << kwYazi(m.value(textKey));
    }
    return metinler.join(QStringLiteral(", "));
}

QCoro::Task<void> KwMultipleSelectBox::ac()
{
    // The box can be destroyed while the dialog is open, so it is checked again after the wait,
    // before its members are read. The callback runs whichever way the dialog finished, as the
    // result code is not looked at.
    QPointer<KwMultipleSelectBox> ben = this;
    const QVariantList sonuc = co_await showSelectBox();
    if (ben && m_onChanged)
        m_onChanged(sonuc);
}

QCoro::Task<QVariantList> KwMultipleSelectBox::showSelectBox()
{
    // The dialog works on the caller's list until "Tümünü Seç" puts a new one in its place.
    struct Durum
    {
        QVariantList *calisma;
        QVariantList yeni;
    };
    QVariantList yedek;
    // The state is shared and not copied because calisma may point at yeni inside the same object.
    // Without a caller's list the ticks go to yedek, which lives in the coroutine's frame until
    // the return.
    auto durum = std::make_shared<Durum>(Durum { m_secili ? m_secili : &yedek, {} });
    QPointer<KwDiyalog> d = new KwDiyalog(this, true);
    d->setObjectName(QStringLiteral("kwMultipleSelectBoxDiyalog"));
    d->cerceveli();
    auto *kok = new QVBoxLayout(d);
    auto *baslik = new QLabel(m_title);
    baslik->setObjectName(QStringLiteral("kwDiyalogBaslik"));
    kok->addWidget(baslik);
    auto *icerik = new QWidget;
    auto *kolon = new QVBoxLayout(icerik);
    QCheckBox *hepsi = nullptr;
    if (m_hepsiSecenegi) {
        hepsi = new QCheckBox(Static::getLangData(tumunuSec));
        hepsi->setObjectName(QStringLiteral("tumunuSec"));
        kolon->addWidget(hepsi);
        auto *cizgi = new QFrame;
        cizgi->setFrameShape(QFrame::HLine);
        cizgi->setFixedHeight(2);
        kolon->addWidget(cizgi);
    }
    // Each check box is paired with the item's raw value, so comparisons do not depend on the text
    // shown.
    QList<QPair<QCheckBox *, QVariant>> satirlar;
    for (const QVariant &v : std::as_const(m_items)) {
        const QVariantMap m = v.toMap();
        auto *c = new QCheckBox(kwYazi(m.value(m_textKey)));
        satirlar.append({ c, m.value(m_valueKey) });
        kolon->addWidget(c);
    }
    QPointer<KwMultipleSelectBox> ben = this;
    // Redraws every check from the state. setChecked does not emit clicked, so this does not set
    // off the handlers below.
    auto ciz = [ben, durum, satirlar, hepsi] {
        if (!ben)
            return;
        if (hepsi)
            hepsi->setChecked(ben->m_selectAll);
        for (const auto &[c, deger] : satirlar)
            c->setChecked(durum->calisma->contains(deger));
    };
    const int adet = int(m_items.size());
    for (const auto &[c, deger] : satirlar) {
        const QVariant dv = deger;
        connect(c, &QCheckBox::clicked, d, [ben, durum, dv, adet, ciz](bool isaretli) {
            if (!ben)
                return;
            if (isaretli)
                durum->calisma->append(dv);
            else
                durum->calisma->removeOne(dv);
            // The "select all" check follows the count: with 3 items, ticking the third makes 3 ==
            // 3 and turns it on, and unticking one turns it off. The flag is a member, so it
            // carries over to the next opening.
            ben->m_selectAll = durum->calisma->size() == adet;
            ciz();
        });
    }
    if (hepsi) {
        connect(hepsi, &QCheckBox::clicked, d, [this, ben, durum, ciz](bool isaretli) {
            if (!ben)
                return;
            m_selectAll = isaretli;
            if (isaretli) {
                durum->yeni.clear();
                for (const QVariant &v : std::as_const(m_items))
                    durum->yeni.append(v.toMap().value(m_valueKey));
                // From here on the caller's list is no longer edited: with items 1, 2, 3 and a
                // caller's list of 1, the result is 1, 2, 3 while that list still holds 1. The
                // full selection reaches the caller through onChanged.
                durum->calisma = &durum->yeni;
            } else {
                // Empties whichever list is in use, which is the caller's own unless all were
                // selected earlier in this dialog.
                durum->calisma->clear();
            }
            ciz();
        });
    }
    // Puts the current selection on the checks before the dialog opens.
    ciz();
    kaydirmaliSecimiAc(d, kok, icerik);
    // The coroutine is suspended here until the dialog emits finished, and its locals stay alive
    // meanwhile.
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
    co_return *durum->calisma;
}
