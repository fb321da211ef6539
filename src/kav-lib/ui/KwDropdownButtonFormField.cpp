/*
 * Fills a combo box from the caller's list and reports the user's choice through a callback. The
 * constructor first lets secinizEkle put the placeholder row into that list, then secenekler
 * flattens the rows into text and value pairs, and the pairs become the box's items with the value
 * as item data. Values are compared and handed back as strings.
 */
#include "KwDropdownButtonFormField.h"

#include "KwTema.h"
#include "Static.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

void KwDropdownButtonFormField::secinizEkle(QVariantList &items, const Ayarlar &a)
{
    if (a.notObjectList || !a.secinizEklensin)
        return;
    // The value is compared as text, so a row holding the number -1 counts too. An existing row
    // stays where it is, and building a second field on the same list adds nothing.
    for (const QVariant &v : items)
        if (v.toMap().value(a.dataItemValue).toString() == QLatin1String("-1"))
            return;
    items.insert(0,
        QVariantMap { { a.dataItemValue, QStringLiteral("-1") },
            { a.dataItemText, Static::getLangData(QStringLiteral("Seçiniz")) } });
}

QList<KwDropdownButtonFormField::Secenek> KwDropdownButtonFormField::secenekler(
    const QVariantList &items, const Ayarlar &a)
{
    QList<Secenek> liste;
    for (const QVariant &v : items) {
        if (a.notObjectList) {
            liste.append({ v.toString(), v.toString() });
        } else {
            const QVariantMap m = v.toMap();
            liste.append({ m.value(a.dataItemText).toString(), m.value(a.dataItemValue).toString() });
        }
    }
    return liste;
}

KwDropdownButtonFormField::KwDropdownButtonFormField(
    QVariant value, QVariantList &items, std::function<void(QString)> onChange, Ayarlar a, QWidget *parent)
    : QWidget(parent)
    , m_kutu(new QComboBox)
{
    // Has to come before secenekler, or the box would lack the placeholder row.
    secinizEkle(items, a);
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    if (a.label)
        kolon->addWidget(a.label);
    if (!a.labelText.isEmpty()) {
        auto *etiket = new QLabel(a.labelText);
        etiket->setObjectName(QStringLiteral("etiket"));
        etiket->setBuddy(m_kutu);
        kolon->addWidget(etiket);
    }
    auto *satir = new QHBoxLayout;
    if (!a.prefixIcon.isNull()) {
        auto *ikon = new QLabel;
        ikon->setPixmap(a.prefixIcon.pixmap(24, 24));
        satir->addWidget(ikon);
    }
    m_kutu->setObjectName(QStringLiteral("kwDropdown"));
    // Only the selector is swapped, so the shared style must contain it exactly as written here.
    m_kutu->setStyleSheet(KwTema::altCizgiliAlanStili().replace(
        QStringLiteral("QLineEdit, QPlainTextEdit"), QStringLiteral("QComboBox")));
    if (a.reverseColors)
        m_kutu->setStyleSheet(m_kutu->styleSheet()
            + QStringLiteral(" QComboBox { color: white; } QComboBox QAbstractItemView { color: white;"
                             " background: %1; }")
                  .arg(KwTema::css(KwTema::renk())));
    const QList<Secenek> liste = secenekler(items, a);
    const QString secili = value.isValid() && !value.isNull() ? value.toString() : QString();
    // The first row with the value wins: for rows "-1", "5", "7" and value 7 the index is 2.
    // Without a match it stays -1.
    int index = -1;
    for (int i = 0; i < liste.size(); ++i) {
        m_kutu->addItem(liste.at(i).metin, liste.at(i).deger);
        if (index < 0 && liste.at(i).deger == secili)
            index = i;
    }
    // Needed for -1 as well: the box selects its first row by itself when that is added.
    m_kutu->setCurrentIndex(index);
    satir->addWidget(m_kutu, 1);
    kolon->addLayout(satir);
    // activated comes only from the user's choice, so filling the box above never calls onChange.
    connect(m_kutu, &QComboBox::activated, this, [this, onChange](int i) {
        if (onChange && i >= 0)
            onChange(m_kutu->itemData(i).toString());
    });
}
