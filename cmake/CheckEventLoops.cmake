# cmake -DROOT=<tree> -P CheckEventLoops.cmake
# Keeps the windows to their rule on nested event loops (core/lib/modal.h,
# gui/abstractmainwindow.h): every call in product/ and library/ that can run
# an event loop is one of the guarded helpers or is followed by its guard. It
# fails on
# - an event loop run by hand outside the helpers of core/lib/modal.*: any
#   exec() (a dialog's, a menu's or a drag's, a dialog's own `exec()`, the
#   static QMenu::exec, QApplication::exec), processEvents, a QEventLoop, a
#   menu's popup(), and Qt's static dialogs (QMessageBox::warning and its
#   kin, the QInputDialog, QFileDialog, QColorDialog and QFontDialog getters);
# - a call that can run a loop whose statement throws its result away and is
#   followed by code that can still reach the window: the next thing to run
#   must be a test of a `modal::Loop` held around it, a return, or the end of
#   the function. Such calls are the guarded helpers, the boxes that tell a
#   failed reply (replyfailure::Tell, TellText), the key openers and their
#   checks (keyopener::passesConditions, passesPasscode), the exchanges that
#   wait for a reply, a base class that may start Qt's own drag, and every
#   function that calls one of these, found through the whole tree: a
#   function of a namespace or class by its qualified name, a member called
#   by its bare name or through `this->` from another member of its class
#   (or a function of a namespace from another of that namespace), a
#   function of a file's own (an anonymous namespace) by its name in that
#   file, and a free function by its name;
# - a dialog, box or wizard made without a parent window.
# A lambda handed to a timer, a connection or a queued invokeMethod runs
# later, so what it calls is not counted for the function that hands it
# over; one handed to invokeMethod without Qt::QueuedConnection runs at once
# on the same thread and counts.
# What it cannot see: a call on another object (`m_view->save()`,
# `other.save()`) or through a pointer to a base (a virtual call), a call
# through a function pointer, a std::function or a slot that a signal runs
# (an `emit` of a direct connection runs its slots at once), a call made by a
# macro, and a name shared by overloads or by classes of the same name in
# different namespaces (they count as one).
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/SourceText.cmake)
if(NOT ROOT)
    message(FATAL_ERROR "CheckEventLoops: ROOT is not set")
endif()
# -DLIST=ON prints every site with its guard and every function found to run
# a loop: the inventory.
set(sites "")

# Loops run by hand; only core/lib/modal.* may. `modal::exec(` is taken out
# of a line before it is matched.
set(raw_loop
    "(^|[^A-Za-z0-9_])exec\\(|processEvents\\(|QEventLoop|(\\.|->|::)popup\\(|QMessageBox::(warning|critical|information|question|about|aboutQt)\\(|Q(Input|File|Color|Font)Dialog::get[A-Za-z]*\\(")
# Calls that can run a loop for a window: the guarded helpers, the boxes
# about a reply, the key openers and their checks, a base class that may
# start Qt's own drag, and the exchanges that wait for their reply, which
# may come with a box.
set(base_call
    "modal::exec\\(|modal::execAccepted\\(|modal::execMenu\\(|modal::execDrag\\(|replyfailure::Tell\\(|replyfailure::TellText\\(|keyopener::passesConditions\\(|keyopener::passesPasscode\\(|(^|[^A-Za-z_:])(sendChange|sendUrlChange|sendUpdate|saveModifiedMessages|saveDocument|openDocumentKey|openFolderKey)\\(|Opener\\([^;]*\\)\\.open\\(|Opener\\([^;]*\\)\\.openThrough\\(|QTextEdit::mouseMoveEvent\\(|QAbstractItemView::mouseMoveEvent\\(|QListWidget::mouseMoveEvent\\(|QTreeWidget::mouseMoveEvent\\(|QToolButton::mouseMoveEvent\\(")
# A dialog that belongs to no window.
set(parentless "new[ \t]+[A-Za-z_:]*(Dialog|MessageBox|Wizard)[ \t]*(<sc>|\\([ \t]*\\)|\\([ \t]*nullptr[ \t]*\\))")
# Where the helpers run their loops.
set(helper_home "^library/core/lib/modal\\.(h|cpp)$")

# The lines of a file as a list: brackets and semicolons stand in for
# themselves, since CMake's lists would read them.
function(read_lines file out)
    file(READ "${file}" text)
    neutralise_source_text(text)
    string(REPLACE ";" "<sc>" text "${text}")
    string(REPLACE "\n" ";" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The code of a line: no comment, no string or character literal.
function(code_of line out)
    string(REGEX REPLACE "\"[^\"]*\"" "\"\"" line "${line}")
    string(REGEX REPLACE "'[^']*'" "' '" line "${line}")
    string(REGEX REPLACE "//.*$" "" line "${line}")
    # Never empty: an empty first element would vanish from the list.
    string(APPEND line " ")
    set(${out} "${line}" PARENT_SCOPE)
endfunction()

function(count_of text char out)
    string(REGEX MATCHALL "${char}" found "${text}")
    list(LENGTH found count)
    set(${out} ${count} PARENT_SCOPE)
endfunction()

# The first line after `from` that closes a block back to `level`: one that
# starts with } at that depth.
function(closing_line from level out)
    set(line ${from})
    while(line LESS last)
        math(EXPR line "${line} + 1")
        list(GET depths ${line} depth)
        list(GET code ${line} text)
        if(depth EQUAL level AND text MATCHES "^[ \t]*}")
            break()
        endif()
    endwhile()
    set(${out} ${line} PARENT_SCOPE)
endfunction()

# The last line, at most `limit`, of the block whose brace opens on line
# `from`: the line after it is back at the depth before `from`.
function(block_end from limit out)
    list(GET depths ${from} level)
    set(end ${from})
    while(end LESS limit)
        math(EXPR after "${end} + 1")
        list(GET depths ${after} below)
        if(below LESS_EQUAL level)
            break()
        endif()
        set(end ${after})
    endwhile()
    set(${out} ${end} PARENT_SCOPE)
endfunction()

# The key under which a called or defined name is looked up: a qualified
# name by its last two parts, a plain one as it is.
function(name_key name out)
    string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_]*::[A-Za-z_][A-Za-z0-9_]*$" qualified "${name}")
    if(qualified)
        string(REPLACE "::" ".." key "${qualified}")
    else()
        set(key "@${name}")
    endif()
    set(${out} "${key}" PARENT_SCOPE)
endfunction()

# The names a piece of code calls: qualified ones, and plain ones that are
# not called on an object.
function(called_names text out)
    string(REGEX MATCHALL "(^|[^A-Za-z0-9_:])[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*[ \t]*\\(" found
                          "${text}")
    set(names "")
    foreach(each IN LISTS found)
        if(each MATCHES "^[.>]")
            continue()
        endif()
        string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_:]*" called "${each}")
        list(APPEND names "${called}")
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

# The members a piece of code calls on its own object: by their bare names
# (not qualified, not called on another object) or through `this->`.
function(member_calls text out)
    # A slot or signal named to a connection is not called here.
    string(REGEX REPLACE "(SLOT|SIGNAL)[ \t]*\\([^()]*(\\([^()]*\\))?[^()]*\\)" "" text "${text}")
    called_names("${text}" names)
    list(FILTER names EXCLUDE REGEX "::")
    string(REGEX MATCHALL "this->[A-Za-z_][A-Za-z0-9_]*" found "${text}")
    foreach(each IN LISTS found)
        string(SUBSTRING "${each}" 6 -1 called)
        list(APPEND names "${called}")
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

set(violations "")
file(GLOB_RECURSE files "${ROOT}/product/*.h" "${ROOT}/product/*.cpp" "${ROOT}/library/*.h"
     "${ROOT}/library/*.cpp")
list(SORT files)

# First the functions of the whole tree: what each is called and whom it
# calls; those that run a loop, directly or through another, are known
# before any call site is judged.
set(file_count 0)
set(function_count 0)
set(seeds "")
foreach(file IN LISTS files)
    file(RELATIVE_PATH name "${ROOT}" "${file}")
    read_lines("${file}" raw)
    set(n ${file_count})
    math(EXPR file_count "${file_count} + 1")
    set(name_${n} "${name}")
    # The code of each line and the brace depth before it.
    set(code "")
    set(depth 0)
    set(depths "")
    foreach(line IN LISTS raw)
        code_of("${line}" stripped)
        list(APPEND code "${stripped}")
        list(APPEND depths ${depth})
        count_of("${stripped}" "{" opened)
        count_of("${stripped}" "}" closed)
        math(EXPR depth "${depth} + ${opened} - ${closed}")
    endforeach()
    list(APPEND depths ${depth})
    set(code_${n} "${code}")
    set(depths_${n} "${depths}")
    list(LENGTH code count)
    if(count EQUAL 0)
        continue()
    endif()
    math(EXPR last "${count} - 1")
    # The namespaces and classes open at each line, as depth|name; an
    # anonymous namespace is named @.
    set(scopes "")
    set(i 0)
    while(i LESS_EQUAL last)
        list(GET code ${i} line)
        list(GET depths ${i} depth)
        list(LENGTH scopes open)
        while(open GREATER 0)
            math(EXPR top "${open} - 1")
            list(GET scopes ${top} scope)
            string(REGEX MATCH "^[0-9]+" inner "${scope}")
            # The brace that opens a scope stands before it.
            if(inner LESS_EQUAL depth OR line MATCHES "^[ \t]*{")
                break()
            endif()
            list(REMOVE_AT scopes ${top})
            set(open ${top})
        endwhile()
        math(EXPR next "${i} + 1")
        if(line MATCHES "^[ \t]*(namespace|class|struct)([ \t]+[A-Za-z_][A-Za-z0-9_]*)*[^(]*$"
           AND NOT line MATCHES "<sc>")
            string(REGEX REPLACE "^[ \t]*(namespace|class|struct)[ \t]*" "" rest "${line}")
            string(REGEX MATCH "^[A-Za-z_][A-Za-z0-9_]*" scope_name "${rest}")
            if(scope_name STREQUAL "" OR scope_name MATCHES "^(final|BRINDLEX_[A-Z_]*)$")
                set(scope_name "@")
            endif()
            math(EXPR inner "${depth} + 1")
            list(APPEND scopes "${inner}|${scope_name}")
            set(i ${next})
            continue()
        endif()
        if(line MATCHES "^[ \t]*(return|if|for|while|switch|else|case|do|emit|delete|new|using|typedef|static_assert|Q_[A-Z_]*)([^A-Za-z0-9_]|$)"
           OR NOT line MATCHES "^[ \t]*([A-Za-z_][A-Za-z0-9_:<>,*& \t]*[ \t*&])?(~?[A-Za-z_][A-Za-z0-9_]*(::~?[A-Za-z_][A-Za-z0-9_]*)*)[ \t]*\\(")
            set(i ${next})
            continue()
        endif()
        set(defined "${CMAKE_MATCH_2}")
        # Its body, if it is a definition: a brace before any semicolon.
        set(start -1)
        set(j ${i})
        math(EXPR reach "${i} + 12")
        while(j LESS_EQUAL last AND j LESS_EQUAL reach)
            list(GET code ${j} part)
            string(FIND "${part}" "{" brace)
            string(FIND "${part}" "<sc>" semicolon)
            if(brace GREATER_EQUAL 0 AND (semicolon LESS 0 OR brace LESS semicolon))
                set(start ${j})
                break()
            endif()
            if(semicolon GREATER_EQUAL 0)
                break()
            endif()
            math(EXPR j "${j} + 1")
        endwhile()
        if(start LESS 0)
            set(i ${next})
            continue()
        endif()
        block_end(${start} ${last} end)
        # Its name: qualified by the namespace or class it stands in, or
        # the file's own.
        set(local FALSE)
        if(NOT defined MATCHES "::")
            list(LENGTH scopes open)
            if(open GREATER 0)
                math(EXPR top "${open} - 1")
                list(GET scopes ${top} scope)
                string(REGEX REPLACE "^[0-9]+[|]" "" scope_name "${scope}")
                if(scope_name STREQUAL "@")
                    set(local TRUE)
                else()
                    set(defined "${scope_name}::${defined}")
                endif()
            endif()
        endif()
        name_key("${defined}" key)
        # The class or namespace it belongs to, whose other members it may
        # call by their bare names.
        set(owner "")
        if(defined MATCHES "([A-Za-z_][A-Za-z0-9_]*)::~?[A-Za-z_][A-Za-z0-9_]*$")
            set(owner "${CMAKE_MATCH_1}")
        endif()
        set(definition_owner_${n}_${i} "${owner}")
        set(definition_end_${n}_${i} ${end})
        set(f ${function_count})
        math(EXPR function_count "${function_count} + 1")
        set(function_key_${f} "${key}")
        set(function_file_${f} ${n})
        set(function_local_${f} ${local})
        set(definition_${n}_${i} TRUE)
        # Its code, less what it hands to Qt to run later (a lambda given to
        # a timer, a connection or a queued call), which runs no loop now.
        set(text "")
        set(k ${start})
        while(k LESS_EQUAL end)
            list(GET code ${k} part)
            set(later FALSE)
            if(k GREATER start AND part MATCHES "(singleShot|connect|invokeMethod)[ \t]*\\(.*<lb>")
                block_end(${k} ${end} handed)
                set(later TRUE)
                # A lambda invoked without a queued connection runs at once.
                if(part MATCHES "invokeMethod")
                    set(later FALSE)
                    foreach(m RANGE ${k} ${handed})
                        list(GET code ${m} piece)
                        if(piece MATCHES "QueuedConnection")
                            set(later TRUE)
                        endif()
                    endforeach()
                    if(NOT later AND handed LESS end)
                        math(EXPR m "${handed} + 1")
                        list(GET code ${m} piece)
                        if(piece MATCHES "^[ \t]*[^A-Za-z0-9_ \t].*QueuedConnection")
                            set(later TRUE)
                        endif()
                    endif()
                endif()
            endif()
            if(later)
                set(k ${handed})
            else()
                string(APPEND text " ${part}")
            endif()
            math(EXPR k "${k} + 1")
        endwhile()
        string(REGEX REPLACE "modal::exec\\(" "modal::guarded(" unhelped "${text}")
        if(text MATCHES "${base_call}" OR (unhelped MATCHES "${raw_loop}" AND NOT name MATCHES "${helper_home}"))
            list(APPEND seeds ${f})
        endif()
        called_names("${text}" names)
        foreach(called IN LISTS names)
            name_key("${called}" called_key)
            list(APPEND callers_${called_key} ${f})
        endforeach()
        if(owner)
            member_calls("${text}" names)
            foreach(called IN LISTS names)
                list(APPEND callers_${owner}..${called} ${f})
            endforeach()
        endif()
        math(EXPR i "${end} + 1")
    endwhile()
endforeach()

# Every function that calls one that runs a loop runs one too. A function
# of a file's own is called by its plain name, in that file alone.
set(queue ${seeds})
foreach(f IN LISTS seeds)
    set(runs_${f} TRUE)
endforeach()
set(loop_functions "")
list(LENGTH queue waiting)
while(waiting GREATER 0)
    list(POP_FRONT queue f)
    set(key "${function_key_${f}}")
    list(APPEND loop_functions "${name_${function_file_${f}}}: ${key}")
    if(function_local_${f})
        set(loop_local_${function_file_${f}}_${key} TRUE)
    else()
        set(loop_${key} TRUE)
    endif()
    foreach(caller IN LISTS callers_${key})
        if(runs_${caller})
            continue()
        endif()
        if(function_local_${f} AND NOT function_file_${f} EQUAL function_file_${caller})
            continue()
        endif()
        set(runs_${caller} TRUE)
        list(APPEND queue ${caller})
    endforeach()
    list(LENGTH queue waiting)
endwhile()

math(EXPR last_file "${file_count} - 1")
foreach(n RANGE ${last_file})
    set(name "${name_${n}}")
    set(code "${code_${n}}")
    set(depths "${depths_${n}}")
    list(LENGTH code count)
    if(count EQUAL 0)
        continue()
    endif()
    math(EXPR last "${count} - 1")

    # The class or namespace of the function the line stands in.
    set(owner "")
    set(owner_end -1)
    foreach(i RANGE ${last})
        list(GET code ${i} line)
        math(EXPR number "${i} + 1")
        if(i GREATER owner_end)
            set(owner "")
        endif()
        if(definition_${n}_${i})
            set(owner "${definition_owner_${n}_${i}}")
            set(owner_end ${definition_end_${n}_${i}})
        endif()
        if(line MATCHES "${parentless}")
            list(APPEND violations "${name}:${number}: makes a dialog that belongs to no window")
        endif()
        string(REGEX REPLACE "modal::exec\\(" "modal::guarded(" unhelped "${line}")
        if(unhelped MATCHES "${raw_loop}" AND NOT name MATCHES "${helper_home}")
            list(APPEND violations "${name}:${number}: runs an event loop outside the guarded helpers")
            continue()
        endif()
        if(definition_${n}_${i})
            continue()
        endif()
        # The calls of this line to functions found to run a loop join the
        # fixed ones.
        set(loop_call "${base_call}")
        called_names("${line}" names)
        foreach(called IN LISTS names)
            name_key("${called}" called_key)
            if(loop_${called_key} OR loop_local_${n}_${called_key})
                list(APPEND loop_call "^${called}[ \t]*\\(|[^A-Za-z0-9_:.>]${called}[ \t]*\\(")
            endif()
        endforeach()
        if(owner)
            member_calls("${line}" names)
            foreach(called IN LISTS names)
                if(loop_${owner}..${called})
                    list(APPEND loop_call
                         "^${called}[ \t]*\\(|[^A-Za-z0-9_:.>]${called}[ \t]*\\(|this->${called}[ \t]*\\(")
                endif()
            endforeach()
        endif()
        list(JOIN loop_call "|" loop_call)
        if(NOT line MATCHES "${loop_call}")
            continue()
        endif()
        string(REGEX MATCH "(${loop_call})" call "${line}")
        # A pattern may take the character before the name along.
        string(REGEX MATCH "^[^A-Za-z]" lead "${call}")
        string(REGEX REPLACE "^[^A-Za-z]+" "" call "${call}")
        # A declaration or a definition is no call.
        string(REGEX REPLACE "(${loop_call}).*$" "" prefix "${line}")
        string(APPEND prefix "${lead}")
        if(prefix MATCHES "^[ \t]*[A-Za-z_][A-Za-z0-9_:<>,*& \t]*[ \t*&:]$"
           AND NOT prefix MATCHES "(^|[^A-Za-z0-9_])(return|else|case|typename|emit)([^A-Za-z0-9_]|$)")
            continue()
        endif()
        # A result that is used (tested, kept, returned) carries the window's
        # end; only a statement that begins with the call throws it away.
        string(STRIP "${line}" head)
        set(before "")
        if(i GREATER 0)
            math(EXPR previous "${i} - 1")
            list(GET code ${previous} before)
            string(STRIP "${before}" before)
        endif()
        if(NOT head MATCHES "^(emit)?(${loop_call}|[A-Za-z_:]*Opener\\(|typename )"
           OR before MATCHES "(=|\\(|,|&&|[|][|]|!|return)$")
            list(APPEND sites "${name}:${number}: ${call} its result is tested")
            continue()
        endif()
        # The body of a loop without braces turns again.
        if(before MATCHES "^(for|while)[ \t]*\\(.*\\)$")
            list(APPEND violations
                 "${name}:${number}: a call that can run an event loop is followed by another turn of a loop")
            continue()
        endif()
        # The end of the statement.
        set(end ${i})
        set(paren 0)
        while(end LESS_EQUAL last)
            list(GET code ${end} part)
            count_of("${part}" "\\(" opened)
            count_of("${part}" "\\)" closed)
            math(EXPR paren "${paren} + ${opened} - ${closed}")
            if(paren LESS_EQUAL 0 AND part MATCHES "<sc>[ \t]*$")
                break()
            endif()
            math(EXPR end "${end} + 1")
        endwhile()
        # What runs next, walked out of the blocks that end here.
        set(verdict "")
        math(EXPR next "${end} + 1")
        while(verdict STREQUAL "")
            if(next GREATER last)
                set(verdict "the end of the file")
                break()
            endif()
            list(GET code ${next} after)
            if(after MATCHES "^[ \t]*$")
                math(EXPR next "${next} + 1")
                continue()
            endif()
            if(after MATCHES "^[ \t]*return([^A-Za-z0-9_]|$)")
                set(verdict "a return")
            elseif(after MATCHES "^[ \t]*continue<sc>")
                set(verdict "is followed by another turn of a loop")
            elseif(after MATCHES "^[ \t]*break<sc>")
                # On after the switch or loop it leaves.
                list(GET depths ${next} level)
                set(outer ${next})
                while(outer GREATER 0)
                    math(EXPR outer "${outer} - 1")
                    list(GET depths ${outer} above)
                    list(GET code ${outer} opener)
                    if(above LESS level AND opener MATCHES "(^|[^A-Za-z0-9_])(switch|for|while)[ \t]*\\(")
                        break()
                    endif()
                endwhile()
                list(GET depths ${outer} above)
                math(EXPR inside "${above} + 1")
                closing_line(${outer} ${inside} next)
                math(EXPR next "${next} + 1")
            elseif(after MATCHES "^[ \t]*}")
                # The block that closes here: its opening line is the last one
                # before it that starts at a lower depth.
                list(GET depths ${next} closing)
                set(opening ${next})
                while(opening GREATER 0)
                    math(EXPR opening "${opening} - 1")
                    list(GET depths ${opening} level)
                    if(level LESS closing)
                        break()
                    endif()
                endwhile()
                list(GET code ${opening} opener)
                if(opener MATCHES "^[ \t]*{" AND opening GREATER 0)
                    math(EXPR above "${opening} - 1")
                    list(GET code ${above} opener)
                endif()
                if(opener MATCHES "(^|[^A-Za-z0-9_])(for|while|do)([^A-Za-z0-9_]|$)")
                    set(verdict "is followed by another turn of a loop")
                elseif(after MATCHES "^[ \t]*}[ \t]*(else|catch)([^A-Za-z0-9_]|$)")
                    # Skip the else or catch branch: on to the line that closes it.
                    list(GET depths ${next} level)
                    closing_line(${next} ${level} next)
                    list(GET code ${next} closer)
                    if(closer MATCHES "^[ \t]*}[ \t]*(else|catch)([^A-Za-z0-9_]|$)")
                        continue()
                    endif()
                    math(EXPR next "${next} + 1")
                elseif(opener MATCHES "^[ \t]*(}[ \t]*)?(if|else|switch|case|default|try|catch)([^A-Za-z0-9_]|$)|^[ \t]*{")
                    math(EXPR next "${next} + 1")
                else()
                    # The end of a function or a lambda.
                    set(verdict "the end of its function")
                endif()
            else()
                # A test of a Loop held around the call is its guard.
                set(guarded FALSE)
                set(back ${i})
                while(back GREATER 0 AND NOT guarded)
                    math(EXPR back "${back} - 1")
                    list(GET code ${back} before)
                    if(before MATCHES "modal::Loop ([A-Za-z_]+)\\(")
                        if(after MATCHES "(^|[^A-Za-z0-9_])${CMAKE_MATCH_1}([^A-Za-z0-9_]|$)")
                            set(guarded TRUE)
                        endif()
                    endif()
                    list(GET depths ${back} level)
                    if(level EQUAL 0)
                        break()
                    endif()
                endwhile()
                if(guarded)
                    set(verdict "a test of its Loop")
                else()
                    set(verdict "is followed by unguarded code")
                endif()
            endif()
        endwhile()
        if(verdict MATCHES "^is ")
            list(APPEND violations "${name}:${number}: a call that can run an event loop ${verdict}")
        else()
            list(APPEND sites "${name}:${number}: ${call} followed by ${verdict}")
        endif()
    endforeach()
endforeach()

if(LIST)
    list(JOIN sites "\n" text)
    message(STATUS "Calls that can run an event loop:\n${text}")
    list(JOIN loop_functions "\n" text)
    message(STATUS "Functions that run an event loop:\n${text}")
endif()
if(violations)
    list(JOIN violations "\n  " text)
    string(REPLACE "<sc>" ";" text "${text}")
    message(FATAL_ERROR "Calls that can run an event loop without their guard:\n  ${text}")
endif()
message(STATUS "Every call that can run an event loop is guarded")
