# bash completion for quotera-cli

_quotera_cli()
{
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}

    case $prev in
        --format)
            mapfile -t COMPREPLY < <(compgen -W "text plain csv json html links script" -- "$cur")
            return
            ;;
        --sort)
            mapfile -t COMPREPLY < <(compgen -W "total ship service time" -- "$cur")
            return
            ;;
        --grab | --batch)
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return
            ;;
        --to | --zip | --weight | --length | --height | --width | --value | --item | --jobs | --columns)
            return
            ;;
    esac

    local options="--to --zip --weight --length --height --width --value --from --item --sort
        --format --verbose --grab --show-parcel --batch --columns --jobs --cheapest --demo --help
        --version"
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
}

complete -o filenames -F _quotera_cli quotera-cli
