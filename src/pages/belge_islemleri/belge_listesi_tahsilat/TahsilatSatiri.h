#pragma once

#include <QVariantMap>
#include <QWidget>
#include <functional>

class QLineEdit;

// One collection row: collapsed tile with its name, number, amount and kind; expanded
// the print and delete buttons and the editable amount and number cells.
class TahsilatSatiri : public QWidget
{
    Q_OBJECT
public:
    struct Eylemler
    {
        std::function<void(QVariantMap)> yazdir; // none: no print button
        std::function<void(QVariantMap)> sil; // none: no delete button
        std::function<void(QVariantMap)> guncelle; // an edited copy of the row
        std::function<void(QVariantMap)> yeniNumara;
        bool hepAcik = false; // cells enabled whatever the send state
    };
    TahsilatSatiri(const QVariantMap &satir, Eylemler eylemler, QWidget *parent = nullptr);

    // The edited copy a committed text makes; nothing for an empty text.
    static std::optional<QVariantMap> tutarKaydi(const QVariantMap &satir, const QString &metin);
    static std::optional<QVariantMap> numaraKaydi(const QVariantMap &satir, const QString &metin);
    static QString vadeMetni(const QVariantMap &satir);

    QLineEdit *tutarAlani() const { return m_tutar; }
    QLineEdit *numaraAlani() const { return m_numara; }

private:
    QVariantMap m_satir;
    QLineEdit *m_tutar;
    QLineEdit *m_numara;
};
