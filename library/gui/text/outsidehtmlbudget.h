// What each dimension of an outside body may cost Qt's parse and layout,
// and how the gate estimates the height a body takes in the narrowest pane:
// the bounds the parts of the gate for outside rich text share.
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <array>

#include "gui/text/outsidehtml.h"

namespace outsidehtml::detail {

// ---- What each dimension of a body may cost ----
//
// The gate reads a body once, as Qt's HTML parser reads it, and passes on
// what Qt reads of it, each dimension that Qt's parse and layout pay for
// bounded. A body within every bound comes back as it was, less what Qt
// does not read; past a bound only the part that passes it changes, and the
// body counts as simplified. The bounds were measured here (Qt 6.4,
// Release, one core):
//
// Nesting: the layout of a table nested in a table's cell doubles its cost
// per level (12 levels take 0.19 s, 16 levels 1.5 s): 8 levels cost about
// 12 ms. Lists, blocks and inline elements cost the layout and Qt's parser a
// walk over their ancestors each: 16 lists and 32 blocks or inline elements
// deep is more than any written text needs. An element past its depth is
// left out with all it holds, and only its text stays.
//
// Structure: Qt pays for each object it makes of a body far more than for
// a letter. Each weighs what this many bytes of flat text (paragraphs of
// 100 bytes) cost to parse and lay out, measured half a megabyte of one
// kind at a time in the editor and in the reader pane alike (medians of
// three, at a load of 6 to 20): a block 35 to 40, a line break 36 to 60, a
// list item in lists of 64 40, a cell in tables of 8 columns 100, a table
// of one cell 205 to 210, a picture in paragraphs of 10 about 57, a change
// of format 20 to 70 (a span inside a word 4), a rule 160, a row of one
// cell 105 to 121 (the row 24 of it), and an element that makes nothing
// to lay out is still a node of the parse (a megabyte of table parts
// outside a table, 150,000 of them, took 2.2 times a flat one: 17 each).
// Besides, all a table holds is laid out again for each
// table it is in (100 KB of text takes 44 ms flat, 0.74 s four tables deep,
// 2.9 s six deep): a first pass measures what each table holds, and each
// table costs it once more, a nested one doubling what the tables around it
// cost. Of a flat byte, a paragraph's share is about a quarter (its block
// weighs 16 to 66 bytes of a 100-byte paragraph), so a byte of text weighs
// 3/4. A body's text and objects together are kept within 5/2 of what a
// flat body of its length costs and a floor of a quarter of a body limit
// (256 K bytes, about 0.1 s). The weights are each at the top of what was
// measured, and a flat body weighs about 1.13 a byte in them. Written text
// has many more blocks than a flat body's paragraphs of 100 bytes: mails and
// translated catalogues of a short phrase a paragraph (13,000 to 53,000
// paragraphs a megabyte) and manual pages in one <pre> (22,000 to 32,000
// lines) weigh 1.4 to 2.6 a byte. The densest, translated strings in letters
// of three bytes (Amharic, Tigrinya, Cherokee, Dhivehi), cost Qt 1.8 to 2.3
// times a flat body whole; at a budget of 7/4 their last paragraphs were
// flattened, and cost as much (2.0 to 2.3 times, measured side by side), so
// they pass whole. A megabyte of one shape of structure at this budget costs
// what they do: paragraphs of one letter 1.8 to 2.2 times a flat body on the
// screen, of other blocks 1.2 to 2.4. Past it, each further element is
// flattened to its text, and a break every few lines of it (each weighing
// what a line break does) keeps its parts apart.
enum class Kind
{
    Table,
    TablePart,
    List,
    Block,
    Inline
};

struct Bound
{
    Kind kind;
    int depth;
};

constexpr std::array<Bound, 4> Bounds{{
    {Kind::Table, 8},
    {Kind::List, 16},
    {Kind::Block, 32},
    {Kind::Inline, 32},
}};

enum class Made
{
    Nothing,
    Block,
    Line,
    Item,
    Cell,
    Row,
    Table,
    Picture,
    Rule,
    Format,
    LineBlock
};

struct Weight
{
    Made made;
    qint64 bytes;
};

constexpr Weight Weights[] = {
    {Made::Nothing, 16}, {Made::Block, 40},  {Made::Line, 48},      {Made::Item, 40},
    {Made::Cell, 100},   {Made::Row, 24},    {Made::Table, 200},    {Made::Picture, 100},
    {Made::Rule, 160},   {Made::Format, 32}, {Made::LineBlock, 30},
};
// A line of text that keeps its lines (preformatted text, a sheet's
// white-space: pre) or a paragraph separator is a block Qt makes without an
// element to read: in preformatted blocks of 64 lines, half a megabyte of
// them cost 26 to 31 bytes of flat text a line, where a paragraph cost 32
// to 41 in the same runs (editor and reader, load 7 on 8 cores). It weighs
// three quarters of a block.
constexpr qint64 CostNumerator = 5;
constexpr qint64 CostDenominator = 2;
constexpr qint64 TextNumerator = 3;
constexpr qint64 TextDenominator = 4;
// Attributes: Qt's parser reads a tag's attributes into the element it
// makes and lays nothing out of them, and what it does not read the gate
// leaves out. Half a megabyte of paragraphs each with a class (of 4 or of
// 100 letters) or a title of its own cost what as many paragraphs without
// them do, each letter of them less than a fiftieth of what a letter of
// text costs (editor and reader alike, at a load of 14 to 21 on 8 cores),
// where the account charged it a text letter's 3/4: generated pages (a
// manual's chapter, a class on every element) were flattened for letters
// Qt does not lay out. A letter of an attribute weighs a quarter of a text
// letter's. A style's declarations are read as CSS and weigh as text. An
// anchor's names (an id, an anchor's name) weigh as text too: Qt keeps
// each in a format that its table of formats tells apart from the others
// only by comparing them all (half a megabyte of paragraphs with an id of
// their own took 11 s, about 1,900 bytes of flat text a paragraph).
constexpr qint64 AttributeNumerator = 3;
constexpr qint64 AttributeDenominator = 16;
// An anchor's name (an id, an anchor's name) makes a format of its own that
// Qt's table of formats tells apart from the others holding a name only by
// comparing it with each of them, so that names cost with the square of
// their number: 5,000 paragraphs with an id of their own took 0.9 s where
// as many bytes of flat text took 54 ms, 20,000 took 7.7 s (38 ns a pair,
// a sixth of what a byte of flat text costs). Each new name weighs a sixth
// of a byte for each name before it: a megabyte keeps at most about 4,300
// names, which cost Qt what twice a flat megabyte does.
constexpr qint64 AnchorPairDenominator = 6;
constexpr qint64 CostFloor = outsidehtml::BodyLimit / 4;
constexpr qsizetype LineLength = 320;
// A body read again, less nested, pays for each pass more out of its
// budget what half its bytes of flat text cost Qt: over a megabyte of
// tables of one cell, or of list items each in the paragraph of the one
// before, each pass more that the structure kept asked of the gate took 60
// to 120 ms, where a flat body's whole road took 222 to 226.
constexpr qint64 PassDenominator = 2;

constexpr qint64 weightOf(Made made)
{
    for (const Weight &weight : Weights)
        if (weight.made == made)
            return weight.bytes;
    return 0;
}

// A message chain joins blocks of the client's own markup: each message's
// labelled lines (at most seven, each label bold) and the rule before the
// next block, weighing together what this many bytes of flat text do. A
// block holds at least this many letters (its labels alone), so a text
// counts no more blocks than its length holds of them, however many rules
// it holds.
constexpr char ChainRule[] = "<hr>";
constexpr qint64 ChainBlockWeight =
    7 * weightOf(Made::Line) + 7 * weightOf(Made::Format) + weightOf(Made::Rule) + 2 * weightOf(Made::Block);
constexpr qsizetype ChainBlockLength = 96;

// A line break weighs what a line costs in a long block of lines, whose
// layout grows with its length (in one block of half a megabyte of short
// lines, 44 bytes of flat text a line break). Where it ends one of the
// first lines of a short paragraph, as mails and translated strings end
// them, it costs far less: half a megabyte of paragraphs of a few words
// cost 31 to 32 bytes of flat text a paragraph; ended by a line break, 52
// to 59; of two lines, 56 to 67; of four lines, 116 to 120 (the reader and
// the editor, medians of three, at a load of 9 on 8 cores): 20 to 36 a line
// break. The first few line breaks of a block, within a line's length of
// its start, weigh this much.
constexpr qint64 ShortBlockLineWeight = 28;
constexpr int ShortBlockLines = 4;

// Qt keeps the cells of a table in a grid of rows by columns, and a span
// widens every row of it: 250 cells spanning 10,000 columns take 26 s and
// 820 MB. A row holds at most this many columns, spans counted, and a span
// reaches no further than the table's own columns (the most cells a row of
// it holds) and rows.
constexpr int ColumnBound = 64;
// 250,000 cells in one table take 60 s and 1.4 GB. Up to this many cells a
// table costs the same for each (16,384 cells of a table of data in tables
// of 512 to 4,096 cells: 0.54 to 0.62 s; of 8,192, 0.70 s; in one, 1.0 s),
// and a change in a cell lays the whole table out again: a keystroke in one
// of 4,096 cells takes 67 ms (2,048 cells 33 ms, 8,192 cells 138 ms), where
// one in a paragraph of 256 KB, which the gate keeps whole, takes 52 ms.
// So what a table of data keeps is bounded by what its cells weigh in the
// body's account, as any structure is (an order list of 600 rows of four
// columns whole, 2,400 cells; at 2,048 it went on as another table, which
// left its owner's document read-only). Past it, the table goes on as
// another of the same kind.
constexpr int TableCellRun = 4096;
// Each list item marks every item of its list again: 20,000 items take 16 s.
// A list runs this many items; once the items of the body have cost as much
// as one list of about 1,400 items, the lists it goes on as run shorter.
constexpr int ListRun = 1000;
constexpr int ListShortRun = 64;
constexpr qint64 ListBudget = 1000000;

// Lengths: Qt's layout works in fixed-point numbers and content taller than
// about 8.4 million pixels never finishes (one picture 9,000,000 px high; 85
// paragraphs of huge line height; a thousand paragraphs of a huge font).
// A length across the page (a width, a left margin, an indent) and a
// picture stay within what a photograph is, and a length that makes a line
// or a cell taller within a printed page (outsidehtml::PageHeightBound);
// each font within a poster's letters; and what they add up to stays within
// half the limit.
constexpr double LengthBound = 16384;
constexpr double FontBound = 256;
constexpr double SpacingBound = 64;
constexpr double HeightBudget = 4000000;
// How the height of text is estimated from its length: the narrowest pane
// the text shows in, a letter's width and a line's height for its font, and
// the client's font in pixels.
constexpr double NarrowestLine = outsidehtml::NarrowestText;
constexpr double LetterWidth = 0.6;
constexpr double LineSpacing = 1.2;
constexpr double DefaultFontPx = 16;
// A line as tall as the largest font makes it.
constexpr double TallestLine = FontBound * LineSpacing;
// A family's line may be taller than the client's font makes it.
constexpr double EmRoom = 1.25;
// A block indent is a step of Qt's default indent width.
constexpr double IndentStep = 40;
// A relative length is taken against a page this wide.
constexpr double PageWidth = 800;
// The letters a line of the narrowest pane holds.
constexpr int NarrowestLineLetters = int(NarrowestLine / (LetterWidth * DefaultFontPx));
// Qt gives each column of a table at least its widest word; once a row
// holds more columns than the narrowest pane has room for, a long cell's
// column narrows to its words, a line of a word or two: a row of 63 cells
// and one of 550 KB of words took 3.2 to 3.9 times a flat body, the same
// text in a table of one cell 1.25. A column is at least a short word of
// four letters wide; in a table of more columns, the letters of each cell
// that holds more than a line of the narrowest pane weigh three times over.
// A row keeps ColumnBound cells and the rest goes on in the last, as does
// all that follows a table Qt makes up around cells outside any table:
// there what the table holds weighs three times over.
constexpr int ColumnsInNarrowestLine = int(NarrowestLine / (4 * LetterWidth * DefaultFontPx));
constexpr qint64 NarrowColumnWeight = 3;

// Pictures: each distinct data or named picture is decoded and kept (a 45-byte GIF
// declaring a 5790 x 5790 screen costs 128 MiB, and its decode about half a
// second, more than a flat megabyte's layout), so a body decodes at most
// this many pixels (64 MiB, one photograph of 4096 x 4096); a picture without a usable source, or past
// the budget, shows one shared stand-in that Qt decodes once (100,000 bare
// pictures, each loading Qt's own stand-in again, never finish). Every
// picture of a body costs the layout an object and a look-up, so a body
// shows at most this many; and the pictures of one block cost with the
// square of their number (500 in a row lay out in 41 ms, 1,000 in 158 ms,
// 2,000 in 0.62 s, 4,000 in 2.3 s; in paragraphs of ten, 4,000 take
// 0.11 s), so a block shows at most this many. Past either, a picture is
// left out.
constexpr qint64 PixelBudget = 16 * 1024 * 1024;
// Each distinct background picture makes a format of its own that Qt
// compares with every other (a megabyte of paragraphs, each with another
// background picture, took 54 to 68 s, 200 times a flat body): a body
// names at most this many, past which a background is left out.
constexpr int BackgroundBound = 64;
constexpr char StandInName[] = "standin:picture";
constexpr int PictureBound = 2000;
constexpr int BlockPictureBound = 64;

// Runs: a 500 KB word takes 51 s, its layout's cost growing with the square
// of a run without a break. Broken every 1,024 letters, it still stood in
// one block, which Qt lays out and measures whole, again at each layout of
// the widget and for the caret: a megabyte of one word so broken took 2.5
// to 11 times a flat body in every layout, and 85 MiB to export. A run goes
// on in another block of the same format every this many letters. A
// megabyte of one word so cut, against a flat body (at a load of 6 to 10 on
// 8 cores), takes in the narrowest panes 1.1 times in blocks of 512
// letters, 1.1 to 1.6 of 1,024, 1.6 to 1.9 of 2,048 and 2.5 to 2.8 of
// 4,096; at 1,024 letters, wide, previewed and exported within 1.7 times,
// and 16 MiB to export. A letter carries at most 30 marks, as Unicode's
// stream-safe text format bounds them (UAX #15): 500,000 marks on one
// letter take 17 s.
//
// A run is what Qt's own line breaking (its line-boundary finder, by the
// Unicode rules) finds no place to end a line in: a number's digits and
// hyphens, closing and ideographic punctuation, prolonged sound marks, glue
// and joiners, a script Qt has no dictionary for, as much as a word. Its
// letters are counted in code points, marks with them; a run is never cut
// before a mark, so one may pass the bound by the marks of its last letter.
constexpr int RunBound = 1024;
constexpr int MarkBound = 30;
// A block's layout grows faster than its length: in a pane at the narrowest
// width a megabyte of words in one block took 2.0 s where its paragraphs
// took 0.9 s, and of lines each ended by a line break 2.4 s (at a load of 30
// on 8 cores). People write such blocks (a plain-text mail with a line break
// a line, a long paragraph), and any cut would change what they wrote, so a
// block is kept whole at any length but for a run past its bound.
// The changes of format in one block cost more (spans side by side in one
// block: 2,000 in 34 ms, 4,000 in 0.14 s): a block changes format at most
// this many times, past which its elements are flattened to their text.
constexpr int BlockFormatBound = 512;
// Elements side by side, once flattened, run on as one word that Qt breaks
// anywhere, each line of it costing what is left of the run: a megabyte of
// <b> side by side (480 KB of letters in one block, a break every 1,024)
// took 430 to 530 ms to lay out in the reader where its flat body took 240
// to 290, and 3.5 to 4.7 s to export to PDF where its flat body took 1.0 to
// 1.9. With a break where two of them met every 16 or 32 letters it took 190
// to 230 ms and 1.1 to 1.9 s; every 48 or 64 letters, the screen's lines
// were as short but the export took 2.9 to 3.7 s. A dropped change of format
// ends a run once it is as long as a line of the narrowest pane.
constexpr int FlattenedRun = NarrowestLineLetters;
constexpr char16_t ZeroWidthSpace = 0x200b;
// Items: Qt lays a block out in items, each a run of one script in one
// direction (letters common to scripts and marks go on in the script before
// them; numbers after right-to-left text run at a level of their own), and
// within an item draws a glyph run for each face a letter is found in (the
// font's own face where it has the letter, a fallback where not). It pays
// for each, whatever its length, what it pays for a change of format: it
// resolves the item's format and font, finds its font engine, shapes it,
// and records and draws it apart on the printer. Measured one paragraph of a
// megabyte whose script changes at every letter (Latin and Greek, Cyrillic,
// Han, Khmer; katakana and hiragana in turn), about 700,000 items, or of
// ideographic punctuation each with a space after it (a face a letter): an
// item costs what 5 to 7 bytes of a flat body do on the screen (0.8 to 1.3 us
// where a flat byte takes 0.14 to 0.18) and 8 to 12 in Print Preview (5 to 8
// us against 0.65), so that such a body took 3 to 8 times a flat one, and
// held 55 MiB in one block where a flat one holds 11. Japanese prose, kanji
// and kana in turn, makes one every 6.6 bytes and lays out on the screen in
// what a flat body does, in Print Preview in 2.0 to 2.1 times; Latin and
// Cyrillic words in turn one every 7 or more. A body holds at most one for
// each this many of its bytes (of a floor of a quarter of the body limit for
// a short one); a letter that would begin one more shows as the replacement
// character, which goes on in the item before it, and the body counts as
// simplified. Each weighs in the account of structure what this many bytes
// of flat text do.
//
// Qt pays for an item where it begins between two letters, and for a
// change of script or direction wherever it falls: words of Latin and Greek
// in turn, a script a word, took 2.5 to 4 times a flat body on the screen
// with each change at a space free (each weighed 10 to 15 bytes of flat
// text, as a change between letters did). A change of face alone that
// begins or ends at white space costs no more than a letter: one-letter
// Hangul words, a change of face every two bytes, take 0.30 to 0.42 times
// a flat body. Faces are followed for the client's font and for every
// family a style, a font tag or a sheet's rule gives the text, and small
// caps, under which Qt draws lower-case letters in a smaller font: a change
// of case is a change of face. A letter no face has is drawn as a box in
// the font's own face, and a paragraph whose letters are all in that face or
// in none is laid out without fallbacks (TextDocument::drawWithoutFallbacks):
// on the screen it costs what a letter does, and the print budget pays for
// the box.
// Where no line may end, Qt's line breaking walks the rest of the run for
// each line it ends, item by item: a run of 1,024 letters of two scripts in
// turn took 2.5 s to lay out at the narrowest width where the same letters
// in runs of 128 took 1.0 s. A run is cut, as a long word is, once it holds
// this many items.
constexpr qint64 BytesPerItem = 6;
constexpr int RunItemBound = 128;
// A letter no face has, in a block with a letter in a fallback face, is
// looked up in each fallback face of the machine every time Qt lays it
// out, 20 to 40 ns a face. With 242 families installed, a megabyte of such
// letters after one Han letter took 6.3 to 7.5 times a flat body on the
// screen and 8.6 in Print Preview, and Latin, Han and a private-use letter
// in turn, within the item budget, 2.0 to 2.3 times where Latin and Han
// took 1.0 to 1.1; with 7 families the same boxes took 0.5. A face searched
// costs what a twelfth to a seventeenth of a flat byte does (Korean prose
// on a desktop's 19 families, where Hangul has no face but a few syllables
// in Droid Sans Fallback, 1.0 to 1.1 times a flat body; the same with 7
// families 0.9; the boxes after one Han letter with 242 families, 46 ns a
// face where a flat byte took 590). A body searches at most this many faces
// for each of its bytes (of the floor for a short one), about half of what
// a flat body costs, apart from its items: Japanese prose, which makes
// nearly as many items as the body holds, keeps a few emoji no face has in
// each paragraph, and such Korean prose its boxes. A letter past it shows
// as the replacement character, as one past the items does.
constexpr qint64 FacesSearchedPerByte = 8;
// In print some runs cost more than others. The items of a run with no
// place to end a line: a megabyte of Latin and Greek in turn, its items
// within the bound, took 2.2 to 2.8 times a flat body in Print Preview, the
// same letters with a space after each pair 1.2 to 1.7. A change of face or
// of direction: Latin and Han in turn 2.6 to 3.3 times, Latin and Hebrew 2.1
// to 2.5, where Latin and Greek took 1.6. Once a run of text that wraps
// holds this many items, each further one weighs twice, and so does each
// change of face or direction, both four times. Text that keeps its lines
// (preformatted, or kept from wrapping) has no line to end within a line,
// and a line of it is laid out once: a translated manual page in one <pre>,
// its Japanese lines of a few hundred letters, is admitted as the same
// lines are as paragraphs.
constexpr int UnbrokenItems = 8;
constexpr int CostlierItemWeight = 2;
constexpr qint64 ScriptRunWeight = 4;
// The faces of the client's font and of every family that a style, a font
// tag or a sheet's rules give a text are followed, each member of a family
// list apart: at most this many are told apart, and a letter drawn in a
// fallback face of the ninth or a later one counts as one of the eighth.
constexpr int FacesFollowed = 8;
constexpr char LineBreak[] = "<br />";

// Styles: each font family a body names is looked up once (1 MB of spans
// each naming another family take 55 s, 2 ms a family): a body names at
// most 32 families.
//
// Style sheets and their rules weigh in the one account with the rest of the
// body. Qt matches every element of the body against each style sheet, and
// against each rule in it, when it reads the body (30,000 rules used by
// 20,000 paragraphs took 48 s): what a sheet or a rule costs grows with the
// elements of the whole body, wherever it stands. Measured with a hundred to
// two hundred sheets or rules of one kind at a time, on a newsletter's
// structure of 5,200 elements and on 2,000 paragraphs, in processor time of
// the parse and layout (Qt 6.4, Release, at a load of 2 to 11 on 8 cores), a
// flat body costing 232 ns a byte, for each element: a sheet 22 to 30 ns (46
// in the editor and the reader); a sheet holding rules without an element's
// name (a class, an id, `*`) 60 to 167; one holding a rule by an element's
// name, whether the body shows that name or not (`p`, `h5`, `body`), 220 to
// 330, as Qt looks the element's name up in each sheet apart; a rule more in
// a sheet that no element matches, 1 to 25 (none where it names an element);
// and for each element a rule matches, whose declarations it applies, 150 to
// 350 (`p` of a colour on every paragraph 353, of a margin 147, `*` 170 to
// 480). A sheet weighs for each element of the body what a flat byte does for
// this many nanoseconds, and once more for each kind of selector it holds;
// each rule weighs its own for each element, and what a match costs for each
// element that may match it: those of its name, class and id, as the body
// counts them. A sheet, or a rule, fits where the account holds it with what
// the rest of the body's structure will weigh; past it, what follows in the
// sheet and each further sheet is left out, and the structure stays. A
// megabyte of sheets of one rule by a name and a class, each used by a
// paragraph, had 64 of its sheets pass and took 1.3 to 3.3 times a flat body
// on the screen (load 2 to 12); weighed, it lays out within 0.6 to 1.2 times,
// and with paragraphs of 400 letters, which leave the sheets the most room,
// within 1.8 on the screen and 1.7 in print (load 2 to 3).
// A sheet that repeats the last one read is read once: a megabyte of copies
// of one newsletter, each with its sheet of 7 rules, took 2.5 to 2.7 times a
// flat body with 126 of its sheets, and 0.9 to 1.0 times with one.
constexpr int FamilyBound = 32;
constexpr qint64 FlatByteNs = 232;
constexpr qint64 SheetNs = 50;
enum class Selector
{
    Named,
    Unnamed,
    Universal
};
struct SelectorWeight
{
    Selector selector;
    // What a sheet holding any rule of the kind costs, once.
    qint64 sheetNs;
    qint64 ruleNs;
};
constexpr SelectorWeight SelectorWeights[] = {
    {Selector::Named, 350, 0},
    {Selector::Unnamed, 150, 25},
    {Selector::Universal, 150, 25},
};
// What a rule costs for each element it matches, whose declarations it
// applies.
constexpr qint64 MatchNs = 350;
// However few its elements, a body holds at most this many sheets, and
// this many rules.
constexpr int RuleCeiling = 1024;

constexpr SelectorWeight weightOf(Selector selector)
{
    for (const SelectorWeight &weight : SelectorWeights)
        if (weight.selector == selector)
            return weight;
    return SelectorWeights[0];
}

// What `ns` an element costs, for `elements` elements, in flat bytes.
constexpr qint64 styleCost(qint64 ns, qint64 elements)
{
    return (ns * elements + FlatByteNs - 1) / FlatByteNs;
}
// Floating pictures and tables are weighed against each line beside them.
constexpr int FloatBound = 64;

// What text `extent` characters long adds to the height when it runs in
// `width` pixels, narrower than the narrowest pane: at worst a line a
// letter.
inline double narrowedHeight(qsizetype extent, double width)
{
    const double letter = LetterWidth * DefaultFontPx;
    const double usable = std::max(width, letter);
    if (usable >= NarrowestLine)
        return 0;
    return double(extent) * letter / usable * DefaultFontPx * LineSpacing;
}

} // namespace outsidehtml::detail
