<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>brisolt::MainWindow</name>
    <message>
        <source>Текст WordPad`а</source>
        <translation>WordPad text</translation>
    </message>
    <message>
        <source>Обычный текст</source>
        <translation>Plain text</translation>
    </message>
    <message>
        <source>Bitmap   (*.bmp)</source>
        <translation>Bitmap pictures (*.bmp)</translation>
    </message>
    <message>
        <source>Color     (Word pad)</source>
        <translation>Color     (Word pad)</translation>
    </message>
    <message>
        <source>Цветной текст</source>
        <translation>Color text</translation>
    </message>
    <message>
        <source>                 Рендерить :)</source>
        <translation>Render :)</translation>
    </message>
    <message>
        <source>Размер шрифта</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Открыть картинку</source>
        <translation>Open picture</translation>
    </message>
    <message>
        <source>Сохранить текст</source>
        <translation>Save text</translation>
    </message>
    <message>
        <source>Очистить текст</source>
        <translation>Clear text</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Символ</source>
        <translation>Character</translation>
    </message>
    <message>
        <source>Шрифты</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>Вырезать</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Выделить всё</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>  BW    (Notepad)</source>
        <translation>  BW    (Notepad)</translation>
    </message>
    <message>
        <source>Чёрно-белый текст</source>
        <translation>Black-and-white text</translation>
    </message>
    <message>
        <source>Рендерить</source>
        <translation>Render</translation>
    </message>
    <message>
        <source>Символ тона %1 из 5</source>
        <translation>Tone character %1 of 5</translation>
    </message>
    <message>
        <source>Только BMP!</source>
        <translation>BMP only!</translation>
    </message>
    <message>
        <source>2xY</source>
        <translation>2xY</translation>
    </message>
    <message>
        <source>2xX</source>
        <translation>2xX</translation>
    </message>
</context>
<context>
    <name>brisolt::SaveFileTypes</name>
    <message>
        <source>Text  (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Document Word (*.doc)</source>
        <translation>Word documents (*.doc)</translation>
    </message>
    <message>
        <source>Документ OpenDocument (*.odt)</source>
        <translation>OpenDocument text (*.odt)</translation>
    </message>
</context>
<context>
    <name>brisolt::StatusWording</name>
    <message>
        <source>%1%</source>
        <comment>progress</comment>
        <translation>%1%</translation>
    </message>
    <message numerus="yes">
        <source>%n символов</source>
        <comment>the picture&apos;s pixel count</comment>
        <translation>
            <numerusform>%n character</numerusform>
            <numerusform>%n characters</numerusform>
        </translation>
    </message>
    <message>
        <source>Esc-Отменить.  Затраченое время: </source>
        <comment>a render has started; no time measured yet</comment>
        <translation>Esc to cancel. Elapsed time:</translation>
    </message>
    <message>
        <source>Затраченое время: %1</source>
        <comment>the time a render has taken</comment>
        <translation>Elapsed time: %1</translation>
    </message>
    <message>
        <source>Esc - Отменить</source>
        <translation>Press Esc to cancel</translation>
    </message>
</context>
<context>
    <name>brisolt::TextColourBox</name>
    <message>
        <source>&amp;Цвет:</source>
        <translation>&amp;Color:</translation>
    </message>
    <message>
        <source>Чёрный</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Бордовый</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>Зелёный</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Оливковый</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Тёмно-синий</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>Фиолетовый</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Сине-зелёный</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>Серый</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Серебристый</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Ярко-зелёный</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>Жёлтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Фуксия</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Морская волна</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Белый</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Автоматический</source>
        <translation>Automatic</translation>
    </message>
</context>
</TS>
