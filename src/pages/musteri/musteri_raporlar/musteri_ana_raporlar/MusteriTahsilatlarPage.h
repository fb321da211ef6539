#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

class KwTable;

// The collections of one customer taken from its statement.
class MusteriTahsilatlarPage : public QWidget
{
    Q_OBJECT
public:
    MusteriTahsilatlarPage(QList<QVariantMap> satirlar, QVariantMap cari, QWidget *parent = nullptr);

    KwTable *tablo() const { return m_tablo; }
    // Headers (language keys) and column keys, as the statement heads debit and credit.
    static QStringList basliklar();
    static QStringList anahtarlar();

private:
    KwTable *m_tablo;
};
